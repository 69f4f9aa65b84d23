#include "engine/ui/Image.h"

#include "engine/content/FieldVisitor.h"
#include "engine/render/DrawList.h"

#include <array>
#include <cmath>
#include <string>

namespace engine {

void Image::SetSprite(std::string_view name) { sprite_ = name.empty() ? nullptr : Sprites::Get(name); }

void Image::DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) {
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    const Rect r = frame.screenRect();
    const auto& sprite = sprite_ ? sprite_ : Sprites::Get("White");
    // Corners in screen pixels (bottom-left origin): top left, top right, bottom right, bottom left.
    std::array<glm::vec2, 4> corners = {glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y), r.min};
    if (frame.angle != 0.0f) {
        const float a = glm::radians(frame.angle), cs = std::cos(a), sn = std::sin(a);
        const glm::vec2 about = frame.pivotPoint();
        for (glm::vec2& p : corners) {
            const glm::vec2 d = p - about;
            p = about + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    for (glm::vec2& p : corners) p.y = outputHeight - p.y;
    out.AddQuad(sprite->texture.get(), corners, sprite->uvMin(), sprite->uvMax(), Rgba8::From(c));
}

void Image::VisitFields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : std::string();
    v.Field("sprite", name);
    if (name != (sprite_ ? sprite_->name : std::string())) SetSprite(name);
    VisitGraphicFields(v);
}

}  // namespace engine
