/*
 * Draws bar charts by appending SVG elements to a string. Both charts first find the largest
 * finite value, round it up with NiceCeiling and scale their bars against that top. Coordinates
 * are units of the viewBox, 1000 wide, which the browser stretches to the page. Labels, colours
 * and formatted values go through Escape on their way in, so callers pass plain text.
 */
#include "SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kWidth = 1000;
constexpr double kHeight = 320;
// Margins around the plot: value labels stand on the left, the legend at the top and category
// labels at the bottom.
constexpr double kLeft = 64, kRight = 16, kTop = 36, kBottom = 56;

// A round top for the value axis: 1, 2 or 5 times a power of ten, at least the largest value.
double NiceCeiling(double v) {
    // Zero, negative and non-finite values give 1, so the charts can divide by the result.
    if (!(v > 0) || !std::isfinite(v)) return 1.0;
    // For 37 the power is 10; 10 and 20 are too small, so the top becomes 50. The small tolerance
    // below keeps a rounding error in the power from pushing an exact 100 up to 200.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v * (1 - 1e-9)) return m * p;
    return 10 * p;
}

}  // namespace

std::string CountFormat(double v) {
    // Axis steps of a small count fall between whole numbers (2.5, 7.5): show them as they are.
    return v == std::floor(v) ? fmt::format("{:.0f}", v) : fmt::format("{:.1f}", v);
}

// Works in a single pass, so the "&" of an entity it has just written is not escaped again. Both
// kinds of quote are covered, which lets the result stand inside attributes too. Calling it twice
// would turn "&" into "&amp;amp;".
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string GroupedBarChart(const std::vector<std::string>& categories, const std::vector<Series>& series,
                            const ValueFormat& format) {
    double largest = 0;
    for (const Series& s : series)
        for (double v : s.values)
            if (std::isfinite(v)) largest = std::max(largest, v);
    const double top = NiceCeiling(largest);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Counts at least one category, so an empty chart still draws its axis without dividing by
    // zero.
    const std::size_t n = std::max<std::size_t>(categories.size(), 1);
    const double groupW = plotW / static_cast<double>(n);
    // Bars fill 80% of a group and leave 10% free on each side. Ten categories and two series give
    // groups of 92 units and bars of 36.8. A bar is at least one unit wide, so it stays visible in
    // a long log.
    const double barW = std::max(1.0, groupW * 0.8 / static_cast<double>(std::max<std::size_t>(series.size(), 1)));
    // Keep about 30 category labels at most, so they never overlap.
    const std::size_t labelEvery = std::max<std::size_t>(1, (categories.size() + 29) / 30);

    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" width="100%" role="img">)", kWidth, kHeight);
    for (int i = 0; i <= 4; ++i) {
        // SVG counts y downwards, so heights are subtracted from the bottom of the plot: the
        // middle line lies at 36 + 228 - 114 = 150.
        const double y = kTop + plotH - plotH * i / 4.0;
        svg += fmt::format(R"(<line x1="{}" x2="{}" y1="{:.1f}" y2="{:.1f}" class="grid"/>)", kLeft, kWidth - kRight, y, y);
        svg += fmt::format(R"(<text x="{}" y="{:.1f}" class="axis" text-anchor="end">{}</text>)", kLeft - 6, y + 4,
                           Escape(format(top * i / 4.0)));
    }
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const double x0 = kLeft + groupW * static_cast<double>(c) + groupW * 0.1;
        for (std::size_t s = 0; s < series.size(); ++s) {
            // A missing or non-finite value becomes a bar of height zero, so the other bars keep
            // their places.
            const double v = c < series[s].values.size() && std::isfinite(series[s].values[c]) ? series[s].values[c] : 0;
            const double h = plotH * v / top;
            svg += fmt::format(
                R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"><title>{}: {} {}</title></rect>)",
                x0 + barW * static_cast<double>(s), kTop + plotH - h, barW, h, Escape(series[s].colour),
                Escape(categories[c]), Escape(format(v)), Escape(series[s].name));
        }
        if (c % labelEvery == 0)
            svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="axis" text-anchor="middle">{}</text>)",
                               kLeft + groupW * (static_cast<double>(c) + 0.5), kTop + plotH + 18, Escape(categories[c]));
    }
    double lx = kLeft;
    for (const Series& s : series) {
        svg += fmt::format(R"(<rect x="{:.1f}" y="8" width="12" height="12" fill="{}"/>)", lx, Escape(s.colour));
        svg += fmt::format(R"(<text x="{:.1f}" y="19" class="legend">{}</text>)", lx + 18, Escape(s.name));
        // Estimates the width of the name at 8 units per byte: "started" moves the next entry on
        // by 30 + 56 = 86.
        lx += 30 + 8.0 * static_cast<double>(s.name.size());
    }
    // Drawn last, so the base line lies over the feet of the bars.
    svg += fmt::format(R"(<line x1="{}" x2="{}" y1="{}" y2="{}" class="base"/>)", kLeft, kWidth - kRight, kTop + plotH,
                       kTop + plotH);
    svg += "</svg>";
    return svg;
}

// The labels decide the number of rows, and the height grows with them: three rows need 3 * 28 +
// 12 = 96 units. A label without a value gets zero.
std::string HorizontalBarChart(const std::vector<std::string>& labels, const std::vector<double>& values,
                               std::string_view colour, const ValueFormat& format) {
    double largest = 0;
    for (double v : values)
        if (std::isfinite(v)) largest = std::max(largest, v);
    const double top = NiceCeiling(largest);
    const double rowH = 28, labelW = 170, valueW = 80;
    const double height = rowH * static_cast<double>(labels.size()) + 12;
    // Leaves room on the right for the number after the longest bar. The full length is 750, so 37
    // under a top of 50 draws 555.
    const double barMax = kWidth - labelW - valueW;
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" width="100%" role="img">)", kWidth, height);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double v = i < values.size() && std::isfinite(values[i]) ? values[i] : 0;
        const double y = 6 + rowH * static_cast<double>(i);
        const double w = barMax * v / top;
        svg += fmt::format(R"(<text x="{}" y="{:.1f}" class="axis" text-anchor="end">{}</text>)", labelW - 10, y + 18,
                           Escape(labels[i]));
        svg += fmt::format(R"(<rect x="{}" y="{:.1f}" width="{:.1f}" height="{}" fill="{}"/>)", labelW, y + 4, w, rowH - 8,
                           Escape(colour));
        svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="value">{}</text>)", labelW + w + 8, y + 18,
                           Escape(format(v)));
    }
    svg += "</svg>";
    return svg;
}

}  // namespace report
