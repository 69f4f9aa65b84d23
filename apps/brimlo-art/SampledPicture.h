#pragma once
// Flat pictures in pixel units (y down), for the lobby's pictures and the screens' plain shapes:
// straight-alpha colour in doubles, each region laid over what is there with the share of a
// pixel's 4 x 4 samples that fall inside it as its coverage. Regions are tests of a point plus a
// box that holds them.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace brimlo::art::flat {

using Colour = std::array<double, 3>;  // 0..255 a channel

struct Region {
    std::function<bool(double, double)> inside;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// A rectangle with corners rounded by r.
Region RoundRect(double x0, double y0, double x1, double y1, double r);
Region Disc(double cx, double cy, double r);
// The band between radii r0 and r1, from angle a0 to a1 (radians, atan2 of y down).
Region Ring(double cx, double cy, double r0, double r1, double a0, double a1);
// Even-odd inside of a closed outline.
Region Polygon(std::vector<std::array<double, 2>> points);
// A segment with round ends, `width` across.
Region Segment(double ax, double ay, double bx, double by, double width);

Colour Mix(const Colour& a, const Colour& b, double t);
// From `top` at y0 to `bottom` at y1, held beyond them.
std::function<Colour(double, double)> Vertical(const Colour& top, const Colour& bottom, double y0,
                                               double y1);

class SampledPicture {
public:
    SampledPicture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Lays `region` over the picture in a colour taken at each pixel's centre.
    void Paint(const Region& region, const std::function<Colour(double, double)>& colour,
               double alpha = 1.0);
    void Paint(const Region& region, const Colour& colour, double alpha = 1.0);
    // Straight-alpha 8-bit RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<std::array<double, 4>> px_;  // r, g, b in 0..255, alpha in 0..1
};

// A picture each of whose pixels is the alpha-weighted mean of `sample` (r, g, b in 0..255, alpha
// in 0..1) at its 4 x 4 sample points, as straight-alpha 8-bit RGBA.
std::vector<std::uint8_t> SampleRgba8(
    int width, int height, const std::function<std::array<double, 4>(double, double)>& sample);

}  // namespace brimlo::art::flat
