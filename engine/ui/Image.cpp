#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/DrawList.h"

#include <string>

namespace engine {

void Image::SetSprite(std::string_view name) { sprite_ = name.empty() ? nullptr : Sprites::Get(name); }

void Image::DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) {
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    const Rect r = frame.screenRect();
    const auto& sprite = sprite_ ? sprite_ : Sprites::Get("White");
    const float top = outputHeight - r.max.y, bottom = outputHeight - r.min.y;
    out.AddQuad(sprite->texture.get(), {glm::vec2(r.min.x, top), {r.max.x, top}, {r.max.x, bottom}, {r.min.x, bottom}},
                sprite->uvMin(), sprite->uvMax(), Rgba8::From(c));
}

void Image::VisitFields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : std::string();
    v.Field("sprite", name);
    if (name != (sprite_ ? sprite_->name : std::string())) SetSprite(name);
    VisitGraphicFields(v);
}

}  // namespace engine
