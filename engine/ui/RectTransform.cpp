/*
 * Turns anchors, offsets and scales into screen rectangles. UIFrameOf climbs to a root canvas or a
 * parentless object, then on the way back each RectTransform places itself in its parent's frame
 * and an enabled RectMask narrows the clip. No frame is stored here, so each query walks the
 * ancestors again and sees the fields as they are now.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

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
    // With a parent 200 wide at scale 1, anchors and pivot 0.5, offset 10 and size 100, pivotAt is
    // 110 and the left edge 60; a local scale of 2 moves that edge to 10 while the pivot stays at
    // 110.
    f.origin = parent.origin + parent.scale * (pivotAt - pivot * size * s);
    f.clip = parent.clip;
    f.pivot = pivot;
    f.angle = transform().localAngle();
    return f;
}

bool UIFrame::Visible() const {
    if (!clip) return true;
    const Rect r = screenRect();
    // The comparisons are strict: rectangles that merely touch do not count, and an empty clip
    // hides everything.
    return r.min.x < clip->max.x && r.max.x > clip->min.x && r.min.y < clip->max.y && r.max.y > clip->min.y &&
           clip->max.x > clip->min.x && clip->max.y > clip->min.y;
}

glm::vec2 RectTransform::rectSize() const { return UIFrameOf(gameObject(), Screen::size()).size; }

Rect RectTransform::ScreenRect() const { return UIFrameOf(gameObject(), Screen::size()).screenRect(); }

UIFrame UIFrameOf(const GameObject& object, glm::vec2 screen) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const Transform* parent = object.transform().parent();
    if (canvas && canvas->isRootCanvas()) return canvas->RootFrame(screen);
    if (!parent) {
        UIFrame whole;
        whole.size = screen;
        return whole;
    }
    const UIFrame up = UIFrameOf(parent->gameObject(), screen);
    const RectTransform* rt = object.GetComponent<RectTransform>();
    UIFrame frame = rt ? rt->FrameIn(up) : up;
    // Needs the finished frame, since the mask cuts to this element's own screen rectangle;
    // children inherit the result through FrameIn.
    RectMask::Apply(object, frame);
    return frame;
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

}  // namespace engine
