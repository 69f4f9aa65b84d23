#include "engine/ui/Image.h"

#include "engine/content/FieldVisitor.h"
#include "engine/render/DrawList.h"

#include <algorithm>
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
    // Sliced images stay upright.
    if (sliceBorder > 0.0f && sprite_) {
        DrawSliced(out, *sprite, frame, outputHeight, Rgba8::From(c));
        return;
    }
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

void Image::DrawSliced(DrawList& out, const Sprite& sprite, const UIFrame& frame, float outputHeight, Rgba8 color) const {
    const Rect r = frame.screenRect();
    const glm::vec2 size = r.size();
    // The border on screen, never more than half the rectangle; the texture's border stays whole.
    const float texBorder = std::min({sliceBorder, sprite.rectSize.x * 0.5f, sprite.rectSize.y * 0.5f});
    const glm::vec2 border = glm::min(glm::vec2(texBorder * sliceScale) * glm::abs(frame.scale), glm::abs(size) * 0.5f);
    const float xs[4] = {r.min.x, r.min.x + border.x, r.max.x - border.x, r.max.x};
    // Rows from the top of the rectangle, in draw-list rows (top left origin).
    const float top = outputHeight - r.max.y;
    const float ys[4] = {top, top + border.y, outputHeight - r.min.y - border.y, outputHeight - r.min.y};
    const glm::vec2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
    const glm::vec2 uvBorder = (uv1 - uv0) * (texBorder / sprite.rectSize);
    const float us[4] = {uv0.x, uv0.x + uvBorder.x, uv1.x - uvBorder.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvBorder.y, uv1.y - uvBorder.y, uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            out.AddQuad(sprite.texture.get(),
                        {glm::vec2(xs[col], ys[row]), {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}},
                        {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
        }
}

void Image::VisitFields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : std::string();
    v.Field("sprite", name);
    if (name != (sprite_ ? sprite_->name : std::string())) SetSprite(name);
    v.Field("sliceBorder", sliceBorder);
    v.Field("sliceScale", sliceScale);
    VisitGraphicFields(v);
}

}  // namespace engine
