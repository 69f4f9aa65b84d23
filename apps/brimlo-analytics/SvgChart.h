#pragma once
// Bar charts drawn as inline SVG, so the report page needs nothing but itself.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct Series {
    std::string name;
    std::string colour;  // a CSS colour
    std::vector<double> values;  // one per category
};

// How an axis or bar value is written ("12", "$0.0125").
using ValueFormat = std::function<std::string(double)>;
std::string CountFormat(double v);

// Vertical bars, one group per category, one bar per series, with a legend and a value axis.
std::string GroupedBarChart(const std::vector<std::string>& categories, const std::vector<Series>& series,
                            const ValueFormat& format = CountFormat);
// One horizontal bar per label, the value written at its end.
std::string HorizontalBarChart(const std::vector<std::string>& labels, const std::vector<double>& values,
                               std::string_view colour, const ValueFormat& format = CountFormat);

// Text made safe for HTML and SVG.
std::string Escape(std::string_view text);

}  // namespace report
