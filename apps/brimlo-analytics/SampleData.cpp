/*
 * Plays a made-up game and writes its events to a new log. WriteSampleData opens the store, sets
 * the clock to the start of each session and hands over to SamplePlayer, which draws attempts and
 * ads at random and logs them through the analytics and attribution objects. Store and player
 * share one clock variable: the player moves it forward and the store reads it through a callback.
 * Because the random draws come from one sequence, adding, removing or reordering a draw changes
 * the events after it for the same seed.
 */
#include "SampleData.h"

#include "engine/standins/EventStore.h"
#include "engine/standins/LocalAnalytics.h"
#include "engine/standins/LocalAttribution.h"
#include "sdk/analytics/AnalyticParamKey.h"
#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/analytics/UserProperties.h"

#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace report {

namespace {

using sdk::AnalyticParamKey;
using sdk::AnalyticsEvent;
using P = engine::AnalyticsParameter;

// One player whose level and random sequence carry on from session to session, so the same object
// must serve the whole run.
class SamplePlayer {
public:
    SamplePlayer(engine::EventStore& store, std::uint32_t seed, std::int64_t& clockMs)
        : analytics_(store), attribution_(store), random_(seed), clockMs_(clockMs) {}

    // The connection is drawn once and holds for the session. The first session skips the draw and
    // is connected, so the user properties are set at least once.
    void Session(int day) {
        // Now and then the remote service never connects in a session: its level events are lost.
        connected_ = first_ || Chance(0.92);
        first_ = false;
        if (Chance(0.6)) AdShow(AnalyticsEvent::APPOPENADS_SHOW, 0, "");
        const int attempts = Between(4, 14);
        for (int i = 0; i < attempts; ++i) Attempt();
        if (connected_) {
            analytics_.SetUserProperty(sdk::UserProperties::LEVEL_REACH, std::to_string(level_));
            analytics_.SetUserProperty(sdk::UserProperties::DAYS_PLAYING, std::to_string(day + 1));
        }
    }

private:
    // A win, or a rewarded ad watched after a loss, moves the player up one level; any other loss
    // repeats the level. Ads placed before that step carry the level just played, later ones the
    // level that follows.
    void Attempt() {
        Pass(20, 90);
        Level(AnalyticsEvent::LEVEL_START);
        Pass(8, 60);
        // Later levels are harder.
        const bool won = Chance(std::max(0.3, 0.85 - 0.04 * level_));
        Level(won ? AnalyticsEvent::LEVEL_WIN : AnalyticsEvent::LEVEL_LOSE);
        if (level_ >= 2 && won && Chance(0.45)) AdShow(AnalyticsEvent::INTERSTITIAL_SHOW, level_, AnalyticsEvent::LEVEL_WIN);
        if (level_ >= 2 && !won && Chance(0.15))
            AdShow(AnalyticsEvent::INTERSTITIAL_SHOW, level_, AnalyticsEvent::LEVEL_LOSE);
        if (!won && Chance(0.2)) {
            AdShow(AnalyticsEvent::REWARDED_VIDEO_SHOW, level_, AnalyticParamKey::ON_SKIP_LEVEL_PLACEMENT);
            ++level_;
        } else if (won) {
            ++level_;
        }
        if (Chance(0.08)) AdShow(AnalyticsEvent::REWARDED_VIDEO_SHOW, level_, AnalyticParamKey::ENABLE_TIP_LINE);
        if (Chance(0.04)) AdShow(AnalyticsEvent::REWARDED_VIDEO_SHOW, 0, AnalyticParamKey::REWARD_SKIN_IN_SHOP_PLACEMENT);
        if (won && Chance(0.05)) AdShow(AnalyticsEvent::REWARDED_VIDEO_SHOW, level_, AnalyticParamKey::REWARD_THEME_PLACEMENT);
        if (level_ >= 3 && Chance(0.05))
            AdShow(AnalyticsEvent::INTERSTITIAL_SHOW, level_, AnalyticParamKey::BACK_TO_LOBBY_PLACEMENT);
    }

    void Level(std::string_view name) {
        if (!connected_) return;  // the event log drops what comes before the connection
        const std::array params{P(std::string(AnalyticParamKey::LEVEL), std::int64_t{level_})};
        analytics_.LogEvent(name, params);
    }

    // Reports a show to attribution in each case, to analytics just when connected, and then logs
    // an impression with a random revenue. An app open show carries no level or placement.
    void AdShow(std::string_view name, int level, std::string_view placement) {
        Pass(1, 3);
        if (name == AnalyticsEvent::APPOPENADS_SHOW) {
            attribution_.SendEvent(name, {});
            if (connected_) analytics_.LogEvent(name, {});
        } else {
            // Attribution takes its values as text, while analytics below gets the level as an
            // integer.
            const std::array<std::pair<std::string, std::string>, 2> values{
                {{std::string(AnalyticParamKey::LEVEL), std::to_string(level)},
                 {std::string(AnalyticParamKey::PLACEMENT), std::string(placement)}}};
            attribution_.SendEvent(name, values);
            const std::array params{P(std::string(AnalyticParamKey::LEVEL), std::int64_t{level}),
                                    P(std::string(AnalyticParamKey::PLACEMENT), std::string(placement))};
            if (connected_) analytics_.LogEvent(name, params);
        }
        static constexpr std::array sources{"network_a", "network_b", "network_c"};
        const bool rewarded = name == AnalyticsEvent::REWARDED_VIDEO_SHOW;
        // A rewarded ad earns 0.008 to 0.03, any other 0.002 to 0.015.
        const double revenue = std::uniform_real_distribution<double>(rewarded ? 0.008 : 0.002, rewarded ? 0.03 : 0.015)(random_);
        const std::vector<P> impression{
            P("ad_platform", std::string("iron_source")),
            P("ad_source", std::string(sources[static_cast<std::size_t>(Between(0, 2))])),
            P("ad_unit_name", std::string(rewarded ? "rewarded_video" : "interstitial")),
            P("currency", std::string("USD")),
            P("value", revenue),
            P("placement", std::string(placement)),
            P("country_code", std::string("DE")),
            P("ad_format", std::string("Bidding")),
        };
        // Logged whether or not the session is connected, unlike the show event above.
        analytics_.LogEvent(AnalyticsEvent::AD_IMPRESSION, impression);
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    // Both ends are included, so Between(0, 2) can pick each of the three sources.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // Takes seconds and moves the shared clock, which sets the time of the events logged next.
    void Pass(int lo, int hi) { clockMs_ += 1000LL * Between(lo, hi); }

    engine::LocalAnalytics analytics_;
    engine::LocalAttribution attribution_;
    std::mt19937 random_;
    // Refers to the caller's variable, which must outlive the player.
    std::int64_t& clockMs_;
    int level_ = 1;
    bool connected_ = true;
    bool first_ = true;
};

}  // namespace

bool WriteSampleData(const std::filesystem::path& dataDir, int days, std::uint32_t seed, std::string& error) {
    const auto file = dataDir / engine::EventStore::kFileName;
    std::error_code ec;
    // Checked before the store is opened, so an existing log is left untouched.
    if (std::filesystem::exists(file, ec)) {
        error = file.string() + " exists; sample data goes to a folder without an analytics log";
        return false;
    }
    using namespace std::chrono;
    const std::int64_t dayMs = 86'400'000;
    // Whole-number division cuts the time of day off, leaving midnight UTC.
    const std::int64_t today = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / dayMs * dayMs;
    // Declared outside the block because the store's callback and the player both refer to it.
    std::int64_t clockMs = 0;
    {
        engine::EventStore store(file, [&clockMs] { return clockMs; });
        if (!store.persistent()) {
            error = file.string() + " cannot be written";
            return false;
        }
        SamplePlayer player(store, seed, clockMs);
        // The number of sessions a day comes from a generator of its own, so it does not depend on
        // how many draws the player makes.
        std::mt19937 sessions(seed ^ 0x9e3779b9u);
        for (int d = 0; d < days; ++d) {
            const int count = std::uniform_int_distribution<int>(1, 4)(sessions);
            for (int s = 0; s < count; ++s) {
                // With 7 days, day 0 lies six days back and day 6 is today. Sessions start at 8,
                // 11, 14 and 17 hours UTC. The longest possible session takes about 39 minutes, so
                // it ends before the next one begins and time never runs backwards.
                clockMs = today - static_cast<std::int64_t>(days - 1 - d) * dayMs + (8 + 3 * s) * 3'600'000LL;
                player.Session(d);
            }
        }
        // Success is reported after the flush, so a failed write reaches the caller as an error.
        if (!store.Flush()) {
            error = file.string() + ": the sample data was not committed";
            return false;
        }
    }
    return true;
}

}  // namespace report
