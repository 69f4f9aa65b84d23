#pragma once
// Widens the camera's view on screens narrower than half their height, so that a level's walls
// stay in view on tall phones; fitted again when the screen changes size (a resized window).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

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
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _camera;
    glm::vec2 fittedFor_{0.0f};
};

}  // namespace game
