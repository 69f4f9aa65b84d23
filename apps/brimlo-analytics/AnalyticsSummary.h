#pragma once
// What the report shows, counted from a local analytics log: days, the level funnel, ad shows, revenue.
#include "engine/standins/EventStoreReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace report {

struct DayCount {
    std::int64_t analytics = 0;
    std::int64_t attribution = 0;
};

struct LevelCount {
    std::int64_t started = 0;
    std::int64_t won = 0;
    std::int64_t lost = 0;
};

struct PlacementCount {
    std::string kind;  // "interstitial", "rewarded" or "app open"
    std::int64_t shows = 0;
};

struct AnalyticsSummary {
    std::int64_t events = 0;
    std::map<std::string, DayCount> perDay;  // "YYYY-MM-DD" (UTC) -> events
    std::map<std::int64_t, LevelCount> levels;
    std::map<std::string, PlacementCount> placements;  // every known placement, shown or not
    std::int64_t impressions = 0;
    std::int64_t impressionsWithoutValue = 0;
    double revenue = 0.0;
    std::map<std::string, double> revenuePerDay;
    std::map<std::string, double> revenuePerSource;
    std::map<std::string, std::string> userProperties;  // the latest value of each

    static AnalyticsSummary From(const engine::EventStoreReader::Contents& contents);
};

// "YYYY-MM-DD" of a time in milliseconds since the epoch, in UTC.
std::string DayOf(std::int64_t timeMs);

}  // namespace report
