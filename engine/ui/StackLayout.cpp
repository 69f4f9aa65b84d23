/*
 * Walks the active children in order, pins each to the leading edge and moves a running offset
 * past its scaled size. Both anchors are set to one point, so sizeDelta is the child's whole size.
 */
#include "engine/ui/StackLayout.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void StackLayout::Apply() {
    const bool row = axis == Axis::Horizontal;
    // Rows run from the left edge to the right, columns from the top edge down; across the axis
    // each child is centred.
    const glm::vec2 anchor = row ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f, 1.0f);
    const float direction = row ? 1.0f : -1.0f;
    const int along = row ? 0 : 1;
    float at = padding;
    bool any = false;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes before each placed child but the first, so skipped children leave no gap.
        if (any) at += spacing;
        any = true;
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = anchor;
        glm::vec2 p(0.0f);
        p[along] = direction * at;
        rt->anchoredPosition = p;
        at += rt->sizeDelta[along] * child->localScale()[along];
    }
    if (!fitContent) return;
    // A column with padding 10, spacing 5 and two children 50 high places them at -10 and -65, and
    // becomes 125 high.
    if (RectTransform* own = gameObject().GetComponent<RectTransform>()) own->sizeDelta[along] = at + padding;
}

void StackLayout::VisitFields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("spacing", spacing);
    v.Field("padding", padding);
    v.Field("fitContent", fitContent);
}

}  // namespace engine
