#pragma once
// A picture being drawn: premultiplied float RGBA pixels over a rectangle of drawing units
// (y up), so that art is described in the units the game places it in.
#include "Paint.h"
#include "Shape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace brimlo::art {

class Canvas {
public:
    Canvas() = default;
    // width x height pixels; `origin` is where unit (0, 0) falls, in pixels from the top left.
    Canvas(int width, int height, float pixelsPerUnit, glm::vec2 origin);
    // Just big enough for `units` (rounded out to whole pixels) at the given density.
    static Canvas Covering(const Box2& units, float pixelsPerUnit);
    // Exactly width x height pixels showing `units`, stretched if the aspect differs.
    static Canvas Sized(int width, int height, const Box2& units);

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return ppu_.x; }
    // The rectangle of units the pixels cover.
    Box2 units() const;
    glm::vec2 UnitOf(glm::vec2 pixel) const;   // pixel coordinates (fractional) to units
    glm::vec2 PixelOf(glm::vec2 unit) const;

    // Paints a shape over what is there, anti-aliased on its edge.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void FillAll(const Paint& paint);
    // Paints `src` with its units mapped into ours by `srcToHere` (bilinear, premultiplied).
    void Draw(const Canvas& src, const glm::mat3& srcToHere, float opacity = 1.0f, const Rgba& tint = {1, 1, 1, 1});
    // The same picture with a box blur of about `radius` pixels applied three times.
    Canvas Blurred(int radius) const;
    // The smallest part of the picture holding every pixel that is not clear (with `margin` clear
    // pixels round it), over the same units: a sprite drawn from it paints no empty pixels.
    Canvas Trimmed(int margin = 1) const;
    // Every pixel's colour replaced by `c`, its coverage kept (a silhouette for shadows and glows).
    Canvas Silhouette(const Rgba& c) const;

    // Straight-alpha 8-bit RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;
    glm::vec4 At(int x, int y) const { return px_[static_cast<std::size_t>(y * width_ + x)]; }
    glm::vec4& At(int x, int y) { return px_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    glm::vec4 Sample(glm::vec2 pixel) const;
    int width_ = 0, height_ = 0;
    glm::vec2 ppu_{100.0f};
    glm::vec2 origin_{0.0f};
    std::vector<glm::vec4> px_;
};

// Unit transforms for Canvas::Draw.
glm::mat3 Place(glm::vec2 at, float degrees = 0.0f, glm::vec2 scale = glm::vec2(1.0f));

}  // namespace brimlo::art
