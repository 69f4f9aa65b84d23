#include "game/ui/SafeArea.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::Awake() {
    safeArea_ = engine::Screen::safeArea();
    const glm::vec2 screen = engine::Screen::size();
    // A screen of no size (nothing to fit into yet) keeps the whole rectangle.
    if (screen.x > 0.0f && screen.y > 0.0f) {
        minAnchor_ = safeArea_.min / screen;
        maxAnchor_ = safeArea_.max / screen;
    }
    if (engine::RectTransform* target = targetRect_.Get()) target->SetAnchors(minAnchor_, maxAnchor_);
}

void SafeArea::VisitFields(engine::FieldVisitor& v) { v.Field("targetRect", targetRect_); }

}  // namespace game
