/*
 * Turns a JSON check report into a text chart of how often throws win, level by level. RunCurve
 * reads and validates the whole report first, then sorts the levels by order, scales the bars to
 * the highest share and prints one row each. Unreadable or malformed input ends with exit code 2,
 * while rises are only marked and counted and leave the code at 0.
 */
#include "LevelCurve.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace brimlo {

int RunCurve(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) {
    nlohmann::json report;
    try {
        if (file.empty() || file == "-") {
            report = nlohmann::json::parse(in);
        } else {
            std::ifstream stream(file);
            if (!stream) {
                err << fmt::format("brimlo-levels curve: {} cannot be read\n", file);
                return 2;
            }
            report = nlohmann::json::parse(stream);
        }
    } catch (const std::exception& e) {
        err << fmt::format("brimlo-levels curve: {} is not a check report: {}\n", file.empty() ? "the input" : file, e.what());
        return 2;
    }
    if (!report.is_array()) {
        err << "brimlo-levels curve: a check report is an array of levels (brimlo-levels check --json)\n";
        return 2;
    }
    struct Point {
        int order;
        std::string name, theme;
        double share;
    };
    std::vector<Point> points;
    try {
        for (const auto& level : report) {
            // A map that must own its theme is reported both ways; the curve follows how a new
            // player meets it, without the theme.
            if (level.value("owned", false)) continue;
            points.push_back({level.at("order").get<int>(), level.at("name").get<std::string>(),
                              level.at("theme").get<std::string>(), level.at("winShare").get<double>() * 100.0});
        }
    } catch (const std::exception& e) {
        err << "brimlo-levels curve: a level of the report lacks a field: " << e.what() << "\n";
        return 2;
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.order < b.order; });
    double most = 0.0;
    for (const Point& p : points) most = std::max(most, p.share);
    constexpr int kWidth = 50;
    int rises = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        // The highest share fills all 50 characters: with a top of 40%, a level at 10% comes to
        // 12.5 and is rounded to 13. If no level ever wins, the bars stay empty instead of
        // dividing by zero.
        const int bar = most > 0.0 ? static_cast<int>(std::lround(p.share / most * kWidth)) : 0;
        // The comparison is with the row above, even when orders are missing in between.
        const bool rise = i > 0 && p.share > points[i - 1].share;
        rises += rise ? 1 : 0;
        out << fmt::format("{:>3} {:<8} {:<9} {:6.2f}% {}{}\n", p.order, p.name, p.theme, p.share, std::string(static_cast<std::size_t>(bar), '#'),
                           rise ? "  (rises)" : "");
    }
    if (!points.empty())
        out << fmt::format("{} levels, from {:.2f}% to {:.2f}% of throws winning; {} rise against the level before\n",
                           points.size(), points.front().share, points.back().share, rises);
    return 0;
}

}  // namespace brimlo
