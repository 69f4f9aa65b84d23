/*
 * Scrolls by changing the content's anchoredPosition: extents are measured in screen pixels and
 * corrections converted back to the content's parent units. Drag events move the content at once
 * and add up the distance it really moved. LateUpdate blends that sum into a velocity while the
 * finger is down, and glides with it after release. ScrollBy, used by both, ends in Clamp, which
 * pulls the content back over the viewport.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this speed (parent units per second) gliding stops.
constexpr float kRestSpeed = 1.0f;

}  // namespace

bool ScrollRect::Measure(int axis, Extent& out) const {
    const RectTransform* c = content.Get();
    if (!c) return false;
    const Transform* parent = c->transform().parent();
    if (!parent) return false;
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    const glm::vec2 screen = Screen::size();
    const Rect view = UIFrameOf(viewObject, screen).screenRect();
    const Rect moving = UIFrameOf(c->gameObject(), screen).screenRect();
    const float ppu = UIFrameOf(parent->gameObject(), screen).scale[axis];
    // Written as a negation so that a NaN scale is refused along with zero and negative ones;
    // callers divide by this value.
    if (!(ppu > 0.0f)) return false;
    out = {view.min[axis], view.max[axis], moving.min[axis], moving.max[axis], ppu};
    return true;
}

// With a view from 0 to 100 and content from 20 to 320 at 2 pixels per unit, the gap on the left
// gives (0 - 20) / 2 = -10 units. Content that reaches past both edges gives 0.
float ScrollRect::Correction(int axis, const Extent& e) {
    const float viewSize = e.view1 - e.view0, contentSize = e.content1 - e.content0;
    float px = 0.0f;
    if (contentSize <= viewSize) {
        // Horizontal lists start at the left edge, vertical ones at the top.
        px = axis == 0 ? e.view0 - e.content0 : e.view1 - e.content1;
    } else if (e.content0 > e.view0) {
        px = e.view0 - e.content0;
    } else if (e.content1 < e.view1) {
        px = e.view1 - e.content1;
    }
    return px / e.pixelsPerUnit;
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    if (!c) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        Extent e{};
        if (!Measure(axis, e)) continue;
        const float fix = Correction(axis, e);
        if (fix == 0.0f) continue;
        c->anchoredPosition[axis] += fix;
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A NaN or infinity added to anchoredPosition would stay there through every later move.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    c->anchoredPosition += delta * AxisMask();
    Clamp();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        Extent e{};
        if (!Measure(axis, e)) continue;
        const float overflow = (e.content1 - e.content0) - (e.view1 - e.view0);
        // Content that fits has nothing to scroll; leaving here also avoids a division by zero.
        if (overflow <= 0.0f) continue;
        // Left edges for x; top edges for y, since lists run downwards.
        const float moved = axis == 0 ? e.view0 - e.content0 : e.content1 - e.view1;
        out[axis] = std::clamp(moved / overflow, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    for (int axis = 0; axis < 2; ++axis) {
        Extent e{};
        if (!Measure(axis, e)) continue;
        const float overflow = std::max(0.0f, (e.content1 - e.content0) - (e.view1 - e.view0));
        // std::clamp does not stop a NaN, so a non-finite position becomes 0, the start.
        const float t = std::isfinite(position[axis]) ? std::clamp(position[axis], 0.0f, 1.0f) : 0.0f;
        // With the view's top at 400, an overflow of 600 and t = 0.5, the content's top goes to
        // 700: 300 pixels lie above the view and 300 below it.
        const float wanted = axis == 0 ? e.view0 - t * overflow : e.view1 + t * overflow;  // content's leading edge
        const float now = axis == 0 ? e.content0 : e.content1;
        c->anchoredPosition[axis] += (wanted - now) / e.pixelsPerUnit;
    }
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(glm::vec2 screen) {
    dragging_ = true;
    lastPointer_ = screen;
    dragMoved_ = glm::vec2(0.0f);
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(glm::vec2 screen) {
    if (!dragging_) return;
    const RectTransform* c = content.Get();
    const Transform* parent = c ? c->transform().parent() : nullptr;
    // A null parent also covers missing content, so c can be used below.
    if (!parent) return;
    const glm::vec2 ppu = UIFrameOf(parent->gameObject(), Screen::size()).scale;
    if (!(ppu.x > 0.0f && ppu.y > 0.0f)) return;
    // The move is read back after clamping, so pushing against an end adds nothing to the release
    // speed.
    const glm::vec2 before = c->anchoredPosition;
    ScrollBy((screen - lastPointer_) / ppu);
    dragMoved_ += c->anchoredPosition - before;
    lastPointer_ = screen;
}

void ScrollRect::OnEndDrag(glm::vec2 screen) {
    // Takes in the last stretch of pointer travel first, because OnDrag ignores calls once
    // dragging_ is false.
    OnDrag(screen);
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // The blend weight is ten times dt, at most 1: a frame of 0.02 s takes 20 percent of the new
    // speed, which smooths out jerks and lets the speed fade while the finger rests.
    if (dragging_) {
        // The speed of the last frames, so that letting go hands it on.
        if (dt > 0.0f) velocity_ = glm::mix(velocity_, dragMoved_ / dt, std::min(1.0f, dt * 10.0f));
        dragMoved_ = glm::vec2(0.0f);
        return;
    }
    if (!inertia || dt <= 0.0f) return;
    // Speed left on an axis that does not scroll would keep the length above the rest threshold.
    velocity_ *= AxisMask();
    if (glm::length(velocity_) < kRestSpeed) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 v = velocity_;
    ScrollBy(v * dt);
    // ScrollBy zeroes an axis that hit its end; the others slow down.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

// A drag left open here would keep LateUpdate in its dragging branch once the view is enabled
// again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

}  // namespace engine
