#pragma once
// Widens the camera's view on screens narrower than half their height, so that a level's walls
// stay in view on tall phones.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class ViewportScaler : public engine::Component {
public:
    // Orthographic half-height on screens at least half as wide as tall.
    float baseSize = 7.35f;

    // The half-height for a screen of this width over height.
    static float SizeFor(float baseSize, float aspect);
    // Applies the size for the current screen (what waking does).
    void Fit();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Fit(); }

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
