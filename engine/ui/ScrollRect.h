#pragma once
// A scroll view: the finger drags its content inside its viewport, which the content never leaves
// uncovered; let go, the content glides on and slows down.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class ScrollRect final : public Component {
public:
    // The moving rectangle (a child of the viewport, usually sized by a StackLayout).
    Ref<RectTransform> content;
    // The window it is seen through; this object's own rectangle when not set. Give it a RectMask
    // so that what scrolls out of it is cut off.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of the gliding speed left after one second.
    float decelerationRate = 0.135f;

    bool dragging() const { return dragging_; }
    // Gliding speed, in the content's parent units per second.
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // Moves the content by a delta in its parent's units along the axes that scroll, then keeps
    // the viewport covered (content smaller than the viewport sits at its left or top edge).
    void ScrollBy(glm::vec2 delta);
    // How far it is scrolled along each axis: 0 at the left or top, 1 at the right or bottom end;
    // 0 along an axis that does not overflow.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    // From the event system, in screen pixels (bottom-left origin).
    void OnBeginDrag(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    void OnEndDrag(glm::vec2 screen);

    void VisitFields(FieldVisitor& v) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Extent {
        float view0, view1, content0, content1;  // screen pixels along one axis
        float pixelsPerUnit;                     // of the content's parent
    };
    bool Measure(int axis, Extent& out) const;
    // The move (parent units) that brings the content back within its limits along one axis.
    static float Correction(int axis, const Extent& e);
    void Clamp();
    glm::vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    bool dragging_ = false;
    glm::vec2 lastPointer_{0.0f};
    glm::vec2 dragMoved_{0.0f};  // since the last frame, parent units
    glm::vec2 velocity_{0.0f};
};

}  // namespace engine
