/*
 * Turns point tests into anti-aliased pixels. A region builder captures its parameters in a
 * closure and pairs it with a box; Paint visits the pixels of that box, counts the samples that
 * pass and blends the colour over what px_ already holds, so the order of paints matters. Blending
 * stays in doubles, and rounding waits for ToRgba8. SampleRgba8 is a separate route that averages
 * a colour function straight into bytes.
 */
#include "SampledPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brimlo::art::flat {
namespace {

constexpr int kSamples = 4;  // per pixel along each axis

double Square(double v) {
    return std::pow(v, 2.0);
}

// Rounded to the nearest whole number, halves to even.
std::uint8_t Byte(double v) {
    // The cast does not clamp, so v must already lie within 0..255. In the default rounding mode
    // 2.5 gives 2 and 127.5 gives 128.
    return static_cast<std::uint8_t>(std::nearbyint(v));
}

}  // namespace

Region RoundRect(double x0, double y0, double x1, double y1, double r) {
    return {[=](double x, double y) {
                if (x < x0 || x > x1 || y < y0 || y > y1) return false;
                // The point is pulled to the nearest spot of the rectangle inset by r and must lie
                // within r of it. For a 10 by 10 box at the origin with r = 3, (1, 1) is pulled to
                // (3, 3), and 8 <= 9 puts it inside.
                const double cx = std::min(std::max(x, x0 + r), x1 - r);
                const double cy = std::min(std::max(y, y0 + r), y1 - r);
                return Square(x - cx) + Square(y - cy) <= r * r;
            },
            x0, y0, x1, y1};
}

Region Disc(double cx, double cy, double r) {
    return {[=](double x, double y) { return Square(x - cx) + Square(y - cy) <= r * r; }, cx - r,
            cy - r, cx + r, cy + r};
}

Region Ring(double cx, double cy, double r0, double r1, double a0, double a1) {
    return {[=](double x, double y) {
                const double d = Square(x - cx) + Square(y - cy);
                if (d < r0 * r0 || d > r1 * r1) return false;
                // atan2 yields -pi to pi, so a0 and a1 must lie in that range with a0 <= a1; a
                // band across the negative x axis takes two rings.
                const double a = std::atan2(y - cy, x - cx);
                return a0 <= a && a <= a1;
            },
            cx - r1, cy - r1, cx + r1, cy + r1};
}

Region Polygon(std::vector<std::array<double, 2>> points) {
    double x0 = points[0][0], y0 = points[0][1], x1 = x0, y1 = y0;
    for (const auto& [x, y] : points) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {[points = std::move(points)](double x, double y) {
                bool hit = false;
                const std::size_t n = points.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const auto [ax, ay] = points[i];
                    const auto [bx, by] = points[(i + 1) % n];
                    // Counts the edges crossed by a ray towards +x. The first test gives a corner
                    // shared by two edges the same side in both, and skips level edges, which
                    // would divide by zero.
                    if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay))
                        hit = !hit;
                }
                return hit;
            },
            x0, y0, x1, y1};
}

Region Segment(double ax, double ay, double bx, double by, double width) {
    const double half = width / 2;
    return {[=](double x, double y) {
                const double dx = bx - ax, dy = by - ay;
                // The nearest place along the segment, held to its ends so that they come out
                // round: from (0, 0) to (10, 0), the point (12, 1) gives 1.2, held to 1.
                const double t = std::max(
                    0.0, std::min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
                return Square(x - ax - t * dx) + Square(y - ay - t * dy) <= half * half;
            },
            std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half,
            std::max(ay, by) + half};
}

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

std::function<Colour(double, double)> Vertical(const Colour& top, const Colour& bottom, double y0,
                                               double y1) {
    return [=](double, double y) {
        return Mix(top, bottom, std::max(0.0, std::min(1.0, (y - y0) / (y1 - y0))));
    };
}

SampledPicture::SampledPicture(int width, int height)
    : width_(width),
      height_(height),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
          {0.0, 0.0, 0.0, 0.0}) {}

void SampledPicture::Paint(const Region& region, const Colour& colour, double alpha) {
    Paint(
        region, [&colour](double, double) { return colour; }, alpha);
}

void SampledPicture::Paint(const Region& region,
                           const std::function<Colour(double, double)>& colour, double alpha) {
    // Rounding outwards keeps pixels the box covers in part, and clamping drops those off the
    // picture; a region wholly outside leaves nothing to loop over.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.x0))),
              y0 = std::max(0, static_cast<int>(std::floor(region.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(region.x1))),
              y1 = std::min(height_, static_cast<int>(std::ceil(region.y1)));
    constexpr double kStep = 1.0 / kSamples;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                    if (region.inside(x + (i + 0.5) * kStep, y + (j + 0.5) * kStep)) ++hits;
            if (hits == 0) continue;
            const double a = alpha * hits / (kSamples * kSamples);
            const Colour c = colour(x + 0.5, y + 0.5);
            std::array<double, 4>& p =
                px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
            // Source-over for straight alpha: painting 0.5 over 0.5 gives alpha 0.75, with two
            // thirds of the new colour and one third of the old. The colours are blended first
            // because they still need the old p[3].
            const double outA = a + p[3] * (1 - a);
            for (int k = 0; k < 3; ++k)
                p[k] = outA > 0 ? (c[k] * a + p[k] * p[3] * (1 - a)) / outA : 0.0;
            p[3] = outA;
        }
}

std::vector<std::uint8_t> SampledPicture::ToRgba8() const {
    std::vector<std::uint8_t> out;
    out.reserve(px_.size() * 4);
    for (const auto& p : px_) {
        for (int k = 0; k < 3; ++k) out.push_back(Byte(std::max(0.0, std::min(255.0, p[k]))));
        out.push_back(Byte(p[3] * 255));
    }
    return out;
}

std::vector<std::uint8_t> SampleRgba8(
    int width, int height, const std::function<std::array<double, 4>(double, double)>& sample) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::array<double, 4> acc{0.0, 0.0, 0.0, 0.0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const auto [r, g, b, a] =
                        sample(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    // Weighting by alpha keeps the colour of clear samples out of the mean. Eight
                    // opaque samples of red 255 and eight clear ones sum to 2040 and 8, giving red
                    // 255 at alpha 0.5.
                    acc[0] += r * a;
                    acc[1] += g * a;
                    acc[2] += b * a;
                    acc[3] += a;
                }
            const double a = acc[3] / (kSamples * kSamples);
            for (int k = 0; k < 3; ++k) out.push_back(a > 0 ? Byte(acc[k] / acc[3]) : 0);
            out.push_back(Byte(a * 255));
        }
    return out;
}

}  // namespace brimlo::art::flat
