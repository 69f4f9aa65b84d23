/*
 * Turns a label into a TextItem, with the font scaled by the frame's vertical scale and the
 * rectangle flipped to a top-left origin.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Text::DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0.0f) return;
    const Rect r = frame.screenRect();
    TextItem style;
    style.fontSize = fontSize * frame.scale.y;
    style.color = Rgba8::From(c);
    // The flip swaps the edges: at output height 1000 a top edge of 900 becomes a minimum y of
    // 100.
    style.rectMin = {r.min.x, outputHeight - r.max.y};
    style.rectMax = {r.max.x, outputHeight - r.min.y};
    style.alignment = alignment;
    out.AddText(text, style);
}

void Text::VisitFields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    VisitGraphicFields(v);
}

}  // namespace engine
