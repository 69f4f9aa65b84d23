/*
 * Folds the events of an analytics log, in one pass, into the totals that the report shows. From
 * picks a branch by each event's sink: level results and ad revenue come from analytics events, ad
 * shows from attribution events, so a show logged to both is counted once. LevelOf and TextOf turn
 * a missing or mistyped parameter into an empty result. DayOf supplies the day key that the event
 * and revenue maps share.
 */
#include "AnalyticsSummary.h"

#include "engine/standins/LocalAnalytics.h"
#include "engine/standins/LocalAttribution.h"
#include "sdk/ads/AdPlacements.h"
#include "sdk/analytics/AnalyticParamKey.h"
#include "sdk/analytics/AnalyticsEvent.h"

#include <cmath>
#include <ctime>
#include <optional>

namespace report {

namespace {

using sdk::AnalyticParamKey;
using sdk::AnalyticsEvent;

// Accepts a JSON integer, or a text that is a number up to its last character: "12" gives 12,
// while "12a" stops after two of three characters and gives nothing. stoll throws on text without
// a number or out of range, which also ends as nothing.
std::optional<std::int64_t> LevelOf(const nlohmann::ordered_json& params) {
    auto it = params.find(std::string(AnalyticParamKey::LEVEL));
    if (it == params.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    // Install attribution carries its values as text.
    if (it->is_string()) {
        try {
            std::size_t used = 0;
            const std::string& s = it->get_ref<const std::string&>();
            const long long v = std::stoll(s, &used);
            if (used == s.size()) return v;
        } catch (...) {
        }
    }
    return std::nullopt;
}

std::string TextOf(const nlohmann::ordered_json& params, std::string_view key) {
    auto it = params.find(std::string(key));
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The division drops the milliseconds: 86400000 becomes second 86400, the second day of the epoch.
// Using UTC keeps the day keys independent of the machine's time zone.
std::string DayOf(std::int64_t timeMs) {
    const std::time_t t = static_cast<std::time_t>(timeMs / 1000);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "unknown";
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

AnalyticsSummary AnalyticsSummary::From(const engine::EventStoreReader::Contents& contents) {
    AnalyticsSummary s;
    // Seeding with zero shows keeps a placement in the report even if the log has no show of it.
    for (const sdk::AdPlacement& p : sdk::AdPlacements::All())
        s.placements[std::string(p.name)] = {p.kind == sdk::AdsType::INTERSTITIAL ? "interstitial" : "rewarded", 0};
    s.placements["app open"] = {"app open", 0};

    const std::string analytics = engine::LocalAnalytics::kSink;
    const std::string attribution = engine::LocalAttribution::kSink;
    for (const auto& e : contents.events) {
        ++s.events;
        const std::string day = DayOf(e.timeMs);
        DayCount& count = s.perDay[day];
        // One of the two counters goes up per event, so a day's two counts add up to its events.
        if (e.sink == attribution)
            ++count.attribution;
        else
            ++count.analytics;

        if (e.sink == analytics) {
            // Level events reach only the analytics service.
            if (e.name == AnalyticsEvent::LEVEL_START || e.name == AnalyticsEvent::LEVEL_WIN ||
                e.name == AnalyticsEvent::LEVEL_LOSE) {
                // An event without a readable level still counts in events and perDay, but not in
                // the funnel.
                if (auto level = LevelOf(e.params)) {
                    LevelCount& l = s.levels[*level];
                    if (e.name == AnalyticsEvent::LEVEL_START) ++l.started;
                    if (e.name == AnalyticsEvent::LEVEL_WIN) ++l.won;
                    if (e.name == AnalyticsEvent::LEVEL_LOSE) ++l.lost;
                }
            } else if (e.name == AnalyticsEvent::AD_IMPRESSION) {
                ++s.impressions;
                auto value = e.params.find("value");
                // One NaN or infinity would spoil the running sums for good, so it is counted as
                // an impression without a value.
                if (value != e.params.end() && value->is_number() && std::isfinite(value->get<double>())) {
                    const double v = value->get<double>();
                    s.revenue += v;
                    s.revenuePerDay[day] += v;
                    std::string source = TextOf(e.params, "ad_source");
                    s.revenuePerSource[source.empty() ? "(unknown)" : source] += v;
                } else {
                    ++s.impressionsWithoutValue;
                }
            }
        } else if (e.sink == attribution) {
            // Every ad show reaches install attribution, connected or not: count them there.
            if (e.name == AnalyticsEvent::INTERSTITIAL_SHOW || e.name == AnalyticsEvent::REWARDED_VIDEO_SHOW) {
                std::string placement = TextOf(e.params, AnalyticParamKey::PLACEMENT);
                if (placement.empty()) placement = "(none)";
                // A placement that was not seeded gets a new entry here with an empty kind, which
                // its first show then fills in.
                PlacementCount& p = s.placements[placement];
                if (p.kind.empty()) p.kind = e.name == AnalyticsEvent::INTERSTITIAL_SHOW ? "interstitial" : "rewarded";
                ++p.shows;
            } else if (e.name == AnalyticsEvent::APPOPENADS_SHOW) {
                ++s.placements["app open"].shows;
            }
        }
    }
    // A name that occurs twice keeps the value that comes last in the contents.
    for (const auto& p : contents.userProperties) s.userProperties[p.name] = p.value;
    return s;
}

}  // namespace report
