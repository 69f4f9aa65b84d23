// The screens' plain white shapes, tinted by the images that show them: "UI/Round" (a disc),
// "UI/Rounded" (a rounded square, sliced with a border of 40 of its 96 pixels), "UI/Rays" (a ring
// of sixteen rays fading outward, spun behind a reward) and "UI/Cross" (a cross on a disc, for
// closing a popup). Each pixel is the mean of 4 x 4 samples of a shape in pixels (y down).
#include "ArtBook.h"
#include "SampledPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace brimlo::art {
namespace {

using Sample = std::array<double, 4>;

double Square(double v) { return std::pow(v, 2.0); }

Sample White(double alpha) { return {255, 255, 255, alpha}; }

void Add(Book& book, const std::string& name, int size, const std::function<Sample(double, double)>& sample) {
    book.files.AddPicture("UI/" + name, size, size, flat::SampleRgba8(size, size, sample), ArtFiles::Listing::Unlisted);
}

}  // namespace

void DrawPlainShapes(Book& book) {
    Add(book, "Round", 128, [](double x, double y) { return White(Square(x - 64) + Square(y - 64) <= 62 * 62 ? 1.0 : 0.0); });
    Add(book, "Rounded", 96, [](double x, double y) {
        constexpr double kSize = 96, kRadius = 40;
        const double cx = std::min(std::max(x, kRadius), kSize - kRadius);
        const double cy = std::min(std::max(y, kRadius), kSize - kRadius);
        return White(Square(x - cx) + Square(y - cy) <= kRadius * kRadius ? 1.0 : 0.0);
    });
    Add(book, "Rays", 256, [](double x, double y) {
        const double dx = x - 128, dy = y - 128;
        const double r = std::hypot(dx, dy);
        if (r > 126 || r < 8) return White(0.0);
        const double ray = 0.5 + 0.5 * std::cos(std::atan2(dy, dx) * 16);
        return White((ray > 0.55 ? 1.0 : 0.0) * (1.0 - r / 126) * 0.9);
    });
    Add(book, "Cross", 96, [](double x, double y) {
        const double dx = x - 48, dy = y - 48;
        if (dx * dx + dy * dy > 46 * 46) return White(0.0);
        const double u = (dx + dy) / std::sqrt(2.0), v = (dx - dy) / std::sqrt(2.0);
        const bool bar = (std::abs(u) < 6 && std::abs(v) < 24) || (std::abs(v) < 6 && std::abs(u) < 24);
        return bar ? Sample{90, 90, 100, 1.0} : White(1.0);
    });
}

}  // namespace brimlo::art
