#pragma once
// How the local ad network behaves: fill, load latency, failure codes and show length per ad kind,
// app-open fill per tier, and the seed that makes every run the same. Read from a JSON file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AdUnitSettings {
    double fill = 1.0;         // chance that one load succeeds, 0 to 1
    double loadSeconds = 0.5;  // real time from a load request to its result
    int errorCode = 509;       // the code a failed load reports
    double showSeconds = 5.0;  // how long the ad runs on screen before it counts as watched
};

struct AppOpenSettings {
    std::array<double, 3> tierFill{1.0, 1.0, 1.0};  // chance per ad-unit tier, tiers 1 to 3
    double loadSeconds = 0.5;
    double showSeconds = 5.0;
};

struct AdSettings {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr double kMaxSeconds = 3600.0;

    std::uint64_t seed = 1;
    AdUnitSettings interstitial{};
    AdUnitSettings rewarded{.showSeconds = 10.0};
    AdUnitSettings banner{};
    AppOpenSettings appOpen{};

    struct Read;
    // `source` names the text in messages (a file name). Every value that is missing keeps its
    // default; every value that is unusable keeps its default with a problem line naming it.
    static Read Parse(std::string_view text, std::string_view source);
    // A missing, unreadable or oversized file gives the defaults and one problem line.
    static Read Load(const std::filesystem::path& file);
};

struct AdSettings::Read {
    AdSettings settings;
    std::vector<std::string> problems;  // one console line each, naming the file and the value
};

}  // namespace engine
