/*
 * Turns a finished AnalyticsSummary into one HTML string. ReportPage writes the head, the style
 * and the summary cards, then appends one section per topic, each built by its own function from
 * the same read-only summary. A section without data closes early with a short notice, except the
 * ad shows, which list their placements even at zero. Text from the log is escaped where it enters
 * the markup, while finished fragments are joined as they are.
 */
#include "ReportPage.h"

#include "SvgChart.h"

#include <fmt/format.h>

#include <vector>

namespace report {

namespace {

// Joined to the page by plain concatenation, not passed through fmt as a format string, so its
// braces stay single. The svg rules match the class names that the charts write: grid, base, axis,
// legend and value.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 24px 32px; color: #1d2733; background: #f6f7f9; }
h1 { margin: 0 0 4px; font-size: 26px; }
h2 { margin: 0 0 12px; font-size: 18px; }
.sub { color: #5b6775; margin-bottom: 20px; font-size: 13px; }
.cards { display: flex; gap: 12px; margin-bottom: 20px; flex-wrap: wrap; }
.card { background: #fff; border-radius: 8px; padding: 12px 18px; min-width: 150px; box-shadow: 0 1px 3px #0002; }
.card b { display: block; font-size: 22px; }
.card span { color: #5b6775; font-size: 12px; }
section { background: #fff; border-radius: 8px; padding: 16px 20px; margin-bottom: 18px; box-shadow: 0 1px 3px #0002; }
table { border-collapse: collapse; font-size: 13px; margin-top: 10px; }
th, td { padding: 3px 12px; text-align: right; border-bottom: 1px solid #e3e6ea; }
th:first-child, td:first-child { text-align: left; }
.empty { color: #8a94a0; font-style: italic; }
.note { color: #5b6775; font-size: 12px; }
svg .grid { stroke: #e3e6ea; } svg .base { stroke: #9aa4ae; }
svg .axis { font-size: 12px; fill: #5b6775; } svg .legend { font-size: 13px; fill: #1d2733; }
svg .value { font-size: 12px; fill: #1d2733; }
)";

// Four decimals keep the small sums that ads earn visible: 0.0125 gives "$0.0125", where two
// decimals would hide a quarter of a cent.
std::string Money(double v) { return fmt::format("${:.4f}", v); }

// Escapes both arguments itself, so callers pass plain text; text escaped beforehand would show
// its entities on the page.
std::string Card(const std::string& value, const std::string& label) {
    return fmt::format(R"(<div class="card"><b>{}</b><span>{}</span></div>)", Escape(value), Escape(label));
}

// The map is sorted by its "YYYY-MM-DD" keys, which is also the order in time. A day without
// events has no entry, so it leaves no gap in the chart.
std::string EventsPerDay(const AnalyticsSummary& s) {
    std::string html = "<section><h2>Events per day</h2>";
    if (s.perDay.empty()) return html + R"(<p class="empty">No events yet.</p></section>)";
    std::vector<std::string> days;
    Series analytics{"analytics", "#3b7dd8", {}}, attribution{"attribution", "#e8913a", {}};
    std::string rows;
    for (const auto& [day, count] : s.perDay) {
        // The name and both values are pushed together, because the chart matches a series to its
        // categories by index. The day goes in unescaped here, since the chart escapes its own
        // labels.
        days.push_back(day);
        analytics.values.push_back(static_cast<double>(count.analytics));
        attribution.values.push_back(static_cast<double>(count.attribution));
        rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", Escape(day), count.analytics,
                            count.attribution);
    }
    html += GroupedBarChart(days, {analytics, attribution});
    html += "<table><tr><th>day (UTC)</th><th>analytics</th><th>attribution</th></tr>" + rows + "</table>";
    return html + "</section>";
}

// Levels are keyed by number, so level 2 comes before level 10, which text keys would reverse.
std::string LevelFunnel(const AnalyticsSummary& s) {
    std::string html = "<section><h2>Level funnel</h2>";
    if (s.levels.empty()) return html + R"(<p class="empty">No level events yet.</p></section>)";
    std::vector<std::string> levels;
    Series started{"started", "#8a94a0", {}}, won{"won", "#2e9e5b", {}}, lost{"lost", "#d64545", {}};
    std::string rows;
    for (const auto& [level, count] : s.levels) {
        levels.push_back(std::to_string(level));
        started.values.push_back(static_cast<double>(count.started));
        won.values.push_back(static_cast<double>(count.won));
        lost.values.push_back(static_cast<double>(count.lost));
        // Without a start there is nothing to divide by, so the cell shows "-". Otherwise 3 won of
        // 4 started gives "75%". Wins are counted apart from starts, so a level with more wins
        // than starts goes above 100%.
        const std::string rate =
            count.started > 0 ? fmt::format("{:.0f}%", 100.0 * static_cast<double>(count.won) / static_cast<double>(count.started)) : "-";
        rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>", level, count.started,
                            count.won, count.lost, rate);
    }
    html += GroupedBarChart(levels, {started, won, lost});
    html += "<table><tr><th>level</th><th>started</th><th>won</th><th>lost</th><th>won of started</th></tr>" + rows +
            "</table>";
    return html + "</section>";
}

std::string AdShows(const AnalyticsSummary& s) {
    std::string html = "<section><h2>Ad shows per placement</h2>";
    std::vector<std::string> labels;
    std::vector<double> shows;
    std::string rows;
    std::int64_t total = 0;
    for (const auto& [placement, count] : s.placements) {
        labels.push_back(placement);
        shows.push_back(static_cast<double>(count.shows));
        total += count.shows;
        rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", Escape(placement), Escape(count.kind),
                            count.shows);
    }
    // The notice is added to the chart and table instead of replacing them, so the list of
    // placements stays visible before the first show.
    if (total == 0) html += R"(<p class="empty">No ad was shown yet.</p>)";
    html += HorizontalBarChart(labels, shows, "#7b5cd6");
    html += "<table><tr><th>placement</th><th>kind</th><th>shows</th></tr>" + rows + "</table>";
    html += R"(<p class="note">Counted from install attribution, which hears of every show.</p>)";
    return html + "</section>";
}

// The opening sentence comes before the check for empty data, so impressions that carried no value
// are still reported when there is nothing to draw.
std::string Revenue(const AnalyticsSummary& s) {
    std::string html = "<section><h2>Revenue</h2>";
    html += fmt::format("<p>{} in {} impressions{}.</p>", Money(s.revenue), s.impressions,
                        s.impressionsWithoutValue > 0
                            ? fmt::format(" ({} without a revenue value)", s.impressionsWithoutValue)
                            : std::string());
    // The per-day and per-source maps are filled together, so this one check covers the table of
    // sources as well.
    if (s.revenuePerDay.empty()) return html + R"(<p class="empty">No revenue yet.</p></section>)";
    std::vector<std::string> days;
    Series usd{"USD", "#2e9e5b", {}};
    for (const auto& [day, v] : s.revenuePerDay) {
        days.push_back(day);
        usd.values.push_back(v);
    }
    // Replaces the default count format, which would round axis steps of a few cents to one
    // decimal. Three decimals keep the labels short; the table below gives four.
    html += GroupedBarChart(days, {usd}, [](double v) { return fmt::format("${:.3f}", v); });
    std::string rows;
    for (const auto& [source, v] : s.revenuePerSource)
        rows += fmt::format("<tr><td>{}</td><td>{}</td></tr>", Escape(source), Money(v));
    html += "<table><tr><th>ad source</th><th>revenue</th></tr>" + rows + "</table>";
    return html + "</section>";
}

// Names and values are free text from the log, so both are escaped.
std::string Properties(const AnalyticsSummary& s) {
    std::string html = "<section><h2>User properties</h2>";
    if (s.userProperties.empty()) return html + R"(<p class="empty">None set yet.</p></section>)";
    std::string rows;
    for (const auto& [name, value] : s.userProperties)
        rows += fmt::format("<tr><td>{}</td><td>{}</td></tr>", Escape(name), Escape(value));
    return html + "<table><tr><th>property</th><th>latest value</th></tr>" + rows + "</table></section>";
}

}  // namespace

std::string ReportPage(const AnalyticsSummary& s, const std::string& sourceName) {
    std::int64_t starts = 0, shows = 0;
    for (const auto& [level, c] : s.levels) starts += c.started;
    for (const auto& [p, c] : s.placements) shows += c.shows;
    // The map is sorted, so its first and last keys are the ends of the period; a single day
    // appears as both. The empty case needs its own answer, because an empty map has no first key
    // to read.
    const std::string period = s.perDay.empty() ? "no events"
                                                : s.perDay.begin()->first + " to " + s.perDay.rbegin()->first;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Brimlo analytics</title>";
    html += "<style>" + std::string(kStyle) + "</style></head><body>";
    html += "<h1>Brimlo analytics</h1>";
    // The middle dot is an entity in the format string, so the arguments alone are escaped;
    // escaping the whole line would break both it and the tags.
    html += fmt::format(R"(<div class="sub">{} &middot; {}</div>)", Escape(sourceName), Escape(period));
    html += R"(<div class="cards">)" + Card(std::to_string(s.events), "events") +
            Card(std::to_string(s.perDay.size()), "days") + Card(std::to_string(starts), "levels started") +
            Card(std::to_string(shows), "ad shows") + Card(Money(s.revenue), "ad revenue") + "</div>";
    html += EventsPerDay(s) + LevelFunnel(s) + AdShows(s) + Revenue(s) + Properties(s);
    html += "</body></html>\n";
    return html;
}

}  // namespace report
