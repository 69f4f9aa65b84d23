#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::FitToSafeArea() {
    const auto [min, max] = Screen::SafeAreaAnchors();
    SetAnchors(min, max);
}

UIFrame RectTransform::FrameIn(const UIFrame& parent) const {
    const glm::vec2 aMin = anchorMin * parent.size, aMax = anchorMax * parent.size;
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const glm::vec2 s(transform().localScale());
    UIFrame f;
    f.size = size;
    f.scale = parent.scale * s;
    f.origin = parent.origin + parent.scale * (pivotAt - pivot * size * s);
    return f;
}

glm::vec2 RectTransform::rectSize() const { return UIFrameOf(gameObject(), Screen::size()).size; }

Rect RectTransform::ScreenRect() const { return UIFrameOf(gameObject(), Screen::size()).screenRect(); }

UIFrame UIFrameOf(const GameObject& object, glm::vec2 screen) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const Transform* parent = object.transform().parent();
    if (canvas && canvas->isRootCanvas()) return canvas->RootFrame(screen);
    if (!parent) return {{0.0f, 0.0f}, {1.0f, 1.0f}, screen};
    const UIFrame up = UIFrameOf(parent->gameObject(), screen);
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt ? rt->FrameIn(up) : up;
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

}  // namespace engine
