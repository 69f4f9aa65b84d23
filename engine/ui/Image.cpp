/*
 * Paints a sprite into its frame as one quad that can rotate, or as up to nine upright quads when
 * a border is set. Both paths start from the frame's screen rectangle with y up and flip it into
 * draw-list rows by subtracting from the output height. The sliced path asks SolidMiddle whether
 * the centre is one opaque colour, an answer the image caches by texture id, texture version and
 * border.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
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
    // Rotation has to come before the flip below: the formula turns counter-clockwise with y up,
    // and after the flip the same angle would turn the other way.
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
    // With a texBorder of 20, a sliceScale of 1 and a frame scale of 2 the border is 40 pixels,
    // but a rectangle 60 wide caps it at 30, so the left and right columns meet instead of
    // crossing.
    const glm::vec2 border = glm::min(glm::vec2(texBorder * sliceScale) * glm::abs(frame.scale), glm::abs(size) * 0.5f);
    const float xs[4] = {r.min.x, r.min.x + border.x, r.max.x - border.x, r.max.x};
    // Rows from the top of the rectangle, in draw-list rows (top left origin).
    const float top = outputHeight - r.max.y;
    const float ys[4] = {top, top + border.y, outputHeight - r.min.y - border.y, outputHeight - r.min.y};
    const glm::vec2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
    // Ignores the on-screen cap, so a squeezed corner still shows its whole texture corner: 20 of
    // 100 sprite pixels is a fifth of the uv range.
    const glm::vec2 uvBorder = (uv1 - uv0) * (texBorder / sprite.rectSize);
    const float us[4] = {uv0.x, uv0.x + uvBorder.x, uv1.x - uvBorder.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvBorder.y, uv1.y - uvBorder.y, uv1.y};
    const std::optional<Color> solid = SolidMiddle(sprite, texBorder);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Borders that fill the rectangle leave a middle column or row of no width, which is
            // skipped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            if (row == 1 && col == 1 && solid) {
                // With no texture to supply it, the middle's own colour is multiplied into the
                // quad's colour here.
                const Color d = drawColor();
                out.AddQuad(nullptr, {glm::vec2(xs[1], ys[1]), {xs[2], ys[1]}, {xs[2], ys[2]}, {xs[1], ys[2]}}, {0, 0}, {1, 1},
                            Rgba8::From({d.r * solid->r, d.g * solid->g, d.b * solid->b, d.a * solid->a}));
                continue;
            }
            out.AddQuad(sprite.texture.get(),
                        {glm::vec2(xs[col], ys[row]), {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}},
                        {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
        }
}

std::optional<Color> Image::SolidMiddle(const Sprite& sprite, float texBorder) const {
    const Texture* texture = sprite.texture.get();
    if (!texture) return std::nullopt;
    const auto& px = texture->pixels();
    if (middle_.texture == texture->id() && middle_.version == texture->version() && middle_.border == texBorder)
        return middle_.solid;
    // Stores "not solid" before the scan, so each early return below leaves that answer cached and
    // the next draw with the same key does not read the pixels again.
    middle_ = {texture->id(), texture->version(), texBorder, std::nullopt};
    if (px.empty()) return std::nullopt;  // sizes only (no decoder): drawn as a texture
    const int x0 = static_cast<int>(std::ceil(sprite.rectMin.x + texBorder));
    const int y0 = static_cast<int>(std::ceil(sprite.rectMin.y + texBorder));
    const int x1 = static_cast<int>(std::floor(sprite.rectMin.x + sprite.rectSize.x - texBorder));
    const int y1 = static_cast<int>(std::floor(sprite.rectMin.y + sprite.rectSize.y - texBorder));
    // With no whole pixel inside the border, the middle is sampled from the pixels at the seam.
    const int sx0 = std::clamp(std::min(x0, x1 - 1), 0, texture->width() - 1);
    const int sy0 = std::clamp(std::min(y0, y1 - 1), 0, texture->height() - 1);
    // Keeps at least one column to sample: a sprite 20 wide at x 0 with a border of 10 has x0 = x1
    // = 10, so sx0 is 9, sx1 is 10 and column 9 alone is read.
    const int sx1 = std::clamp(std::max(x1, sx0 + 1), 1, texture->width());
    const int sy1 = std::clamp(std::max(y1, sy0 + 1), 1, texture->height());
    const std::size_t first = (static_cast<std::size_t>(sy0) * texture->width() + sx0) * 4;
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * texture->width() + x) * 4;
            if (px[i + 3] != 255 || px[i] != px[first] || px[i + 1] != px[first + 1] || px[i + 2] != px[first + 2])
                return std::nullopt;
        }
    middle_.solid = Color{px[first] / 255.0f, px[first + 1] / 255.0f, px[first + 2] / 255.0f, 1.0f};
    return middle_.solid;
}

void Image::VisitFields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : std::string();
    v.Field("sprite", name);
    // The name starts as the current sprite's, so a visitor that only reads it leaves both equal
    // and the sprite is looked up again only after a change.
    if (name != (sprite_ ? sprite_->name : std::string())) SetSprite(name);
    v.Field("sliceBorder", sliceBorder);
    v.Field("sliceScale", sliceScale);
    VisitGraphicFields(v);
}

}  // namespace engine
