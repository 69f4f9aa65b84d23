#include "game/gameplay/visuals/ViewportScaler.h"

#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace game {

void ViewportScaler::VisitFields(engine::FieldVisitor& v) {
    v.Field("baseSize", baseSize);
    engine::limits::RequireLength("baseSize", baseSize);
}

float ViewportScaler::SizeFor(float base, float aspect) { return aspect > 0.5f ? base : base + (0.5f - aspect) / 0.04f; }

void ViewportScaler::Fit() {
    _camera = gameObject().GetComponent<engine::Camera>();
    engine::Camera* camera = _camera.Get();
    const glm::vec2 screen = engine::Screen::size();
    if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) return;
    camera->orthographicSize = SizeFor(baseSize, screen.x / screen.y);
}

}  // namespace game
