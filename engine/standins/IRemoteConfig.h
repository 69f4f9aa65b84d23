#pragma once
// The remote-configuration SDK as the game calls it: defaults, fetch, activate, values by key.
#include "engine/standins/PlatformTask.h"
#include "engine/standins/RemoteValue.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// What the SDK knows about the last fetch.
struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

class IRemoteConfig {
public:
    using Defaults = std::map<std::string, RemoteValue::Data, std::less<>>;
    // Runs on the main thread once the fetch has ended, with the fetch's task.
    using FetchContinuation = std::function<void(const PlatformTask<>&)>;

    virtual ~IRemoteConfig() = default;
    // Values used for keys the server does not hold. Not awaited by the game.
    virtual void SetDefaultsAsync(Defaults defaults) = 0;
    // Fetches in the background unless the last successful fetch is younger than the expiration;
    // the continuation is handed to the main thread.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, FetchContinuation continuation) = 0;
    // Makes the last fetched values the active ones. Not awaited by the game.
    virtual void ActivateAsync() = 0;
    virtual RemoteValue GetValue(std::string_view key) const = 0;
    virtual RemoteConfigInfo Info() const = 0;
};

}  // namespace engine
