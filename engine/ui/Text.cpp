#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Text::DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0.0f) return;
    const Rect r = frame.screenRect();
    TextItem item;
    item.text = text;
    item.fontSize = fontSize * frame.scale.y;
    item.color = Rgba8::From(c);
    item.rectMin = {r.min.x, outputHeight - r.max.y};
    item.rectMax = {r.max.x, outputHeight - r.min.y};
    item.alignment = alignment;
    out.AddText(std::move(item));
}

void Text::VisitFields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    VisitGraphicFields(v);
}

}  // namespace engine
