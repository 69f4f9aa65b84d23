#pragma once
// Lines up its element's active children in a row or a column, in sibling order, and can size the
// element to hold them all (the content of a scroll view).
#include "engine/core/Component.h"

namespace engine {

class StackLayout final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Vertical;
    // Canvas units between neighbours.
    float spacing = 0.0f;
    // Before the first and after the last child.
    float padding = 0.0f;
    // Sets this element's size along the axis to what the children take (its anchors must not
    // stretch along it).
    bool fitContent = true;

    // Places the children now; it also happens every frame before drawing.
    void Apply();
    void VisitFields(FieldVisitor& v) override;

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
