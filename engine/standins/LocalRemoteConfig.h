#pragma once
// The desktop remote-configuration SDK: a local JSON file stands for the server, fetched on a
// worker thread; the last activated values are kept in the data folder between runs.
#include "engine/standins/IRemoteConfig.h"
#include "engine/standins/RemoteConfigFile.h"
#include "engine/standins/WorkerThread.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class IReachability;

class LocalRemoteConfig final : public IRemoteConfig {
public:
    static constexpr const char* kActivatedFileName = "remote-config.json";

    // `serverFile` holds the server's key -> value object (none: the server holds no values); a
    // fetch reaches it only while `reachability` reports internet access. With an empty `dataDir`
    // activated values last for this run only.
    LocalRemoteConfig(std::filesystem::path dataDir, std::optional<std::filesystem::path> serverFile,
                      const IReachability& reachability);
    ~LocalRemoteConfig() override;

    void SetDefaultsAsync(Defaults defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, FetchContinuation continuation) override;
    void ActivateAsync() override;
    RemoteValue GetValue(std::string_view key) const override;
    RemoteConfigInfo Info() const override;

    // Waits until the worker has finished its jobs; their results are then queued for the main
    // thread (tests, clean exits).
    void WaitForIdle() { worker_.WaitIdle(); }
    // Where activated values are kept between runs; empty when they are not.
    const std::filesystem::path& activatedFile() const { return activatedFile_; }

private:
    using Values = RemoteConfigFile::Values;
    // Main-thread state; a fetch result posted after this object died finds it gone.
    struct Core {
        Values active;
        std::optional<Values> fetched;
        Defaults defaults;
        RemoteConfigInfo info;
        // The engine's real time of the last good fetch: a replay reads the game's clock, not the wall's.
        std::optional<double> lastSuccess;
    };

    void LoadActivated();

    std::filesystem::path activatedFile_;
    std::optional<std::filesystem::path> serverFile_;
    const IReachability& reachability_;
    std::shared_ptr<Core> core_;
    WorkerThread worker_;  // last: joined before the rest goes
};

}  // namespace engine
