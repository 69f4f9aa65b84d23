#pragma once
// The desktop app-open ad SDK: three ad-unit tiers that fill by a seeded draw after the configured
// time, ads shown as full-screen overlays, and application-state notices taken from the engine's
// pause notices (those an ad overlay causes left out).
#include "engine/core/PlayerLoop.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/IAppOpenAds.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IReachability;

class LocalAppOpenAds final : public IAppOpenAds {
public:
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kAlreadyUsed = 4;
    static constexpr int kScreenBusy = 5;
    static constexpr int kShowFailed = 6;
    static constexpr std::string_view kTestAdUnitId = "appopen-test-unit";

    // `tierIds` are the ad units whose fill the settings give, tier 1 first; any other unit
    // always fills. Loads fail while `reachability` reports no internet; none: always online.
    LocalAppOpenAds(AppOpenSettings settings, std::array<std::string, 3> tierIds, std::uint64_t seed = 1,
                    const IReachability* reachability = nullptr);
    ~LocalAppOpenAds() override;
    LocalAppOpenAds(const LocalAppOpenAds&) = delete;
    LocalAppOpenAds& operator=(const LocalAppOpenAds&) = delete;

    void Initialize(std::function<void(const AppOpenInitStatus&)> onComplete) override;
    void Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
              LoadCallback onLoaded) override;
    Subscription SubscribeAppStateChanged(std::function<void(AppState)> handler) override;
    std::string_view TestAdUnitId() const override { return kTestAdUnitId; }

    // Ends the app-open ad this SDK has on screen; false when it has none.
    bool Decide(AdOutcome outcome);

    // The ad units asked for, in order; for tests and diagnostics.
    const std::vector<std::string>& loadRequests() const;
    int initializeRequests() const;
    int loadsInFlight() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    Subscription pauses_;
    SystemHandle system_;
};

}  // namespace engine
