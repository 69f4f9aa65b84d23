/*
 * Copies another line's state onto the LineRenderer of its own object on each late update.
 * Visibility is settled first, and points and widths are copied only while the source is drawn.
 */
#include "game/gameplay/visuals/LineOutline.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

void LineOutline::VisitFields(engine::FieldVisitor& v) {
    v.Field("source", source_);
    v.Field("widthScale", widthScale);
    v.Field("color", color);
}

void LineOutline::Follow() {
    auto* outline = gameObject().GetComponent<engine::LineRenderer>();
    const engine::LineRenderer* line = source_.Get();
    if (!outline) return;
    // A missing source, a disabled one or one with fewer than two points hides the outline, so no
    // stale copy stays behind.
    const bool shown = line && line->enabled() && line->positionCount() > 1;
    if (outline->enabled() != shown) outline->SetEnabled(shown);
    if (!shown) return;
    outline->useWorldSpace = line->useWorldSpace;
    outline->startWidth = line->startWidth * widthScale;
    outline->endWidth = line->endWidth * widthScale;
    outline->startColor = outline->endColor = color;
    // The same dashes, each as long as the line's own.
    outline->textureScale = line->textureScale;
    const int n = line->positionCount();
    // The count must match before the points are written by index.
    if (outline->positionCount() != n) outline->SetPositionCount(n);
    for (int i = 0; i < n; ++i) outline->SetPosition(i, line->GetPosition(i));
}

}  // namespace game
