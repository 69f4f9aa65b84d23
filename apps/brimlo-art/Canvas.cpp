/*
 * Rasterises shapes, paints and other canvases into a grid of premultiplied float pixels. A
 * density per axis and an origin tie the grid to drawing units, and UnitOf and PixelOf convert
 * between them, flipping y because rows run downwards. Fill, FillAll and Draw blend into the
 * canvas in call order, while Blurred, Trimmed and Silhouette leave it alone and return a new one.
 * ToRgba8 turns the result back into straight alpha at the end.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

glm::vec4 Premultiplied(const Rgba& c, float coverage) {
    // Colour is scaled by the same alpha it is stored with: white at alpha 0.5 on a half-covered
    // pixel is stored as 0.25 in all four channels.
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// Source-over for premultiplied colours: half-covering white on opaque black gives 0.5 grey, with
// alpha 0.5 + 1 * 0.5 = 1.
void Over(glm::vec4& dst, const glm::vec4& src) { dst = src + dst * (1.0f - src.a); }

}  // namespace

Canvas::Canvas(int width, int height, float ppu, glm::vec2 origin)
    : width_(width), height_(height), ppu_(ppu), origin_(origin),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {}

Canvas Canvas::Covering(const Box2& u, float ppu) {
    // The small subtraction absorbs float noise, so a width that comes to 256.00003 pixels doesn't
    // gain a 257th column. The floor of 1 keeps an empty box from making a canvas without pixels.
    const int w = std::max(1, static_cast<int>(std::ceil(u.Size().x * ppu - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(u.Size().y * ppu - 1e-3f)));
    // Centred: the rounding is shared by both sides.
    const glm::vec2 centre = u.Centre();
    Canvas c(w, h, ppu, {0.0f, 0.0f});
    // A box from x = -0.12 to 0.5 at 128 pixels a unit needs 79.36 pixels and gets 80. Its left
    // edge lands at 0.32, leaving the same 0.32 spare on the right.
    c.origin_ = {static_cast<float>(w) * 0.5f - centre.x * ppu, static_cast<float>(h) * 0.5f + centre.y * ppu};
    return c;
}

Canvas Canvas::Sized(int width, int height, const Box2& u) {
    Canvas c(width, height, 1.0f, {0.0f, 0.0f});
    // The constructor knows only one density, so both axes are set here, and the origin is worked
    // out from them next.
    c.ppu_ = {static_cast<float>(width) / u.Size().x, static_cast<float>(height) / u.Size().y};
    c.origin_ = {-u.min.x * c.ppu_.x, u.max.y * c.ppu_.y};
    return c;
}

Box2 Canvas::units() const {
    // Pixel y grows downwards, so the bottom-left pixel corner gives the smallest units and the
    // top-right one the largest.
    return {UnitOf({0.0f, static_cast<float>(height_)}), UnitOf({static_cast<float>(width_), 0.0f})};
}

glm::vec2 Canvas::UnitOf(glm::vec2 p) const { return {(p.x - origin_.x) / ppu_.x, (origin_.y - p.y) / ppu_.y}; }
glm::vec2 Canvas::PixelOf(glm::vec2 u) const { return {origin_.x + u.x * ppu_.x, origin_.y - u.y * ppu_.y}; }

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    const Box2 b = shape.bounds;
    const glm::vec2 p0 = PixelOf({b.min.x, b.max.y}), p1 = PixelOf({b.max.x, b.min.y});
    // Two extra pixels on each side leave room for the soft edge outside the bounds, and the
    // clamps keep the loops on the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(p0.x)) - 2), x1 = std::min(width_, static_cast<int>(std::ceil(p1.x)) + 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(p0.y)) - 2), y1 = std::min(height_, static_cast<int>(std::ceil(p1.y)) + 2);
    // One density has to serve both axes, so on a stretched canvas the edge softness is an
    // average.
    const float pxPerUnit = 0.5f * (ppu_.x + ppu_.y);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 u = UnitOf({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The shape gives its distance from the edge in units, negative inside. Coverage is
            // 0.5 on the edge, full half a pixel inside and zero half a pixel outside: 0.002 units
            // out at 128 pixels a unit is 0.256 pixels, giving 0.244.
            const float coverage = std::clamp(0.5f - shape(u) * pxPerUnit, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Over(At(x, y), Premultiplied(paint.At(u), coverage * opacity));
        }
}

// Blends rather than replaces, so a translucent paint lets the earlier picture show through.
void Canvas::FillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Over(At(x, y), Premultiplied(paint.At(UnitOf({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})), 1.0f));
}

glm::vec4 Canvas::Sample(glm::vec2 p) const {
    // Pixel centres lie at half coordinates: x = 3.0 falls midway between pixels 2 and 3 and takes
    // half of each.
    const float fx = p.x - 0.5f, fy = p.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
        // Beyond the border counts as clear, so a drawn canvas fades out at its edges instead of
        // smearing its last row.
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? glm::vec4(0.0f) : At(x, y);
    };
    const glm::vec4 top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const glm::vec4 bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

void Canvas::Draw(const Canvas& src, const glm::mat3& srcToHere, float opacity, const Rgba& tint) {
    const Box2 su = src.units();
    const glm::vec2 corners[4] = {su.min, {su.max.x, su.min.y}, su.max, {su.min.x, su.max.y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are mapped because a rotated source can reach its extremes at any of them.
    for (glm::vec2 c : corners) {
        const glm::vec2 p = PixelOf(glm::vec2(srcToHere * glm::vec3(c, 1.0f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Each pixel here looks up its place in the source, which leaves no holes when enlarging. The
    // transform must be invertible, so a scale of zero on either axis won't do.
    const glm::mat3 back = glm::inverse(srcToHere);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1), x1 = std::min(width_, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1), y1 = std::min(height_, static_cast<int>(std::ceil(hi.y)) + 1);
    // Shrinking by much more than 2 samples too sparsely: take a few sub-pixel samples then.
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(srcToHere)))) * ppu_.x / src.ppu_.x;
    // At half size n is 2, so 4 samples a pixel; at a fifth it would be 5 but stops at 4, so 16
    // samples. From 0.6 upwards one sample is enough.
    const int n = scale < 0.6f ? std::min(4, static_cast<int>(std::ceil(1.0f / scale))) : 1;
    const glm::vec4 t(tint.r, tint.g, tint.b, tint.a);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::vec4 sum(0.0f);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const glm::vec2 here{static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(n),
                                         static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(n)};
                    const glm::vec2 u = glm::vec2(back * glm::vec3(UnitOf(here), 1.0f));
                    sum += src.Sample(src.PixelOf(u));
                }
            // Averaging premultiplied samples weighs colour by coverage, so clear samples don't
            // darken the edge.
            glm::vec4 s = sum / static_cast<float>(n * n) * t * opacity;
            if (s.a <= 0.0f) continue;
            Over(At(x, y), s);
        }
}

Canvas Canvas::Blurred(int radius) const {
    Canvas out = *this;
    if (radius <= 0) return out;
    std::vector<glm::vec4> line;
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? width_ : height_, lines = horizontal ? height_ : width_;
        line.resize(static_cast<std::size_t>(n));
        for (int l = 0; l < lines; ++l) {
            // The line is copied first because its pixels are overwritten below while the window
            // still needs the old values.
            for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = horizontal ? out.At(i, l) : out.At(l, i);
            glm::vec4 sum(0.0f);
            auto get = [&](int i) { return i < 0 || i >= n ? glm::vec4(0.0f) : line[static_cast<std::size_t>(i)]; };
            for (int i = -radius; i <= radius; ++i) sum += get(i);
            for (int i = 0; i < n; ++i) {
                (horizontal ? out.At(i, l) : out.At(l, i)) = sum / static_cast<float>(2 * radius + 1);
                // Slides the window by one, adding the pixel that enters and dropping the one that
                // leaves, so the cost doesn't grow with the radius.
                sum += get(i + radius + 1) - get(i - radius);
            }
        }
    };
    // Three box passes come close to a Gaussian and spread three radii: radius 2 reaches 6 pixels.
    // The canvas doesn't grow, so a picture nearer the border than that loses the overflow.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    return out;
}

Canvas Canvas::Trimmed(int margin) const {
    // Starts inside out, so x1 still at -1 after the scan means that no visible pixel was found.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y).a > 0.5f / 255.0f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // A wholly clear picture becomes a single clear pixel, so the result still has a size.
    if (x1 < 0) return Canvas(1, 1, ppu_.x, origin_);
    // The margin comes from the existing pixels only, so a picture touching the border gets none
    // on that side.
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(width_ - 1, x1 + margin);
    y1 = std::min(height_ - 1, y1 + margin);
    // Moving the origin by the cut-off columns and rows keeps the remaining pixels at the same
    // units.
    Canvas out(x1 - x0 + 1, y1 - y0 + 1, 1.0f, origin_ - glm::vec2(static_cast<float>(x0), static_cast<float>(y0)));
    out.ppu_ = ppu_;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.At(x - x0, y - y0) = At(x, y);
    return out;
}

Canvas Canvas::Silhouette(const Rgba& c) const {
    Canvas out = *this;
    // The result stays premultiplied: the new colour is multiplied by the old coverage and by the
    // alpha of `c`.
    for (glm::vec4& p : out.px_) p = glm::vec4(c.r, c.g, c.b, 1.0f) * (p.a * c.a);
    return out;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const glm::vec4 p = px_[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        const std::uint8_t alpha = byte(a);
        // Fully clear pixels carry no colour, so equal pictures give equal bytes.
        if (alpha == 0) continue;
        // Divides the alpha back out: red stored as 0.25 at alpha 0.5 becomes 0.5, written as 128.
        out[i * 4 + 0] = byte(p.r / a);
        out[i * 4 + 1] = byte(p.g / a);
        out[i * 4 + 2] = byte(p.b / a);
        out[i * 4 + 3] = alpha;
    }
    return out;
}

glm::mat3 Place(glm::vec2 at, float degrees, glm::vec2 scale) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // The columns scale first, then rotate anticlockwise, then move. With at (1, 0), 90 degrees
    // and scale 2, the point (1, 0) ends up at (1, 2).
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(at, 1.0f));
}

}  // namespace brimlo::art
