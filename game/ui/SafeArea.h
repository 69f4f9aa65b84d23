#pragma once
// Fits a UI rectangle into the screen's safe area (clear of notches and rounded corners), once,
// when it is created.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Screen.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace game {

class SafeArea : public engine::Component {
public:
    engine::Rect safeArea() const { return safeArea_; }
    glm::vec2 minAnchor() const { return minAnchor_; }
    glm::vec2 maxAnchor() const { return maxAnchor_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> targetRect_;
    engine::Rect safeArea_;
    glm::vec2 minAnchor_{0.0f};
    glm::vec2 maxAnchor_{1.0f};
};

}  // namespace game
