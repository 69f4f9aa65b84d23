/*
 * Sets the default for the capping time, starts one fetch and activates the fetched values when
 * the configuration reports success. The constructor drives all of this, and FetchComplete
 * receives the result later through a callback. Values can be read through GetValue throughout,
 * without waiting for the fetch.
 */
#include "game/services/FirebaseRemoteConfigService.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdsConfig.h"

#include <fmt/format.h>

#include <ctime>

namespace game {

namespace {

std::string DateTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    // Converts to UTC, not local time; the epoch itself gives "1970-01-01 00:00:00 UTC", well
    // within the 40-byte buffer.
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService(engine::IRemoteConfig& config) : config_(config) {
    engine::IRemoteConfig::Defaults defaults;
    defaults.emplace(std::string(sdk::AdsConfig::CappingTimeRemoteConfigKey),
                     static_cast<double>(sdk::AdsConfig::CappingTimeDefaultValue));
    config_.SetDefaultsAsync(std::move(defaults));
    FetchDataAsync();
}

void FirebaseRemoteConfigService::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    std::weak_ptr<int> alive = alive_;
    // A cache expiration of zero: always fetch anew.
    config_.FetchAsync(std::chrono::seconds(0), [this, alive](const engine::PlatformTask<>& task) {
        if (alive.lock()) FetchComplete(task);
    });
}

// Reports twice: first how the task ended, then what the configuration says about its last fetch.
// Cancellation and faults are tested first because a task that has ended that way may count as
// completed too.
void FirebaseRemoteConfigService::FetchComplete(const engine::PlatformTask<>& task) {
    if (task.IsCanceled())
        engine::Debug::Log("Fetch canceled.");
    else if (task.IsFaulted())
        engine::Debug::Log("Fetch encountered an error.");
    else if (task.IsCompleted())
        engine::Debug::Log("Fetch completed successfully!");
    else
        engine::Debug::Log("Fetch status unknown.");

    const engine::RemoteConfigInfo info = config_.Info();
    // Activation hangs on this status and not on the task's outcome; a failed or pending fetch
    // activates nothing.
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case engine::FetchFailureReason::Invalid: engine::Debug::Log("Fetch invalid"); break;
                case engine::FetchFailureReason::Throttled:
                    engine::Debug::Log("Fetch throttled until " + DateTimeText(info.throttledEndTime));
                    break;
                case engine::FetchFailureReason::Error: engine::Debug::Log("Fetch failed for unknown reason"); break;
                default: engine::Debug::Log("Fetch failure reason unknown"); break;
            }
            break;
        case engine::LastFetchStatus::Pending: engine::Debug::Log("Latest Fetch call still pending."); break;
        case engine::LastFetchStatus::Success:
            config_.ActivateAsync();
            engine::Debug::Log(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                           DateTimeText(info.fetchTime)));
            break;
    }
}

}  // namespace game
