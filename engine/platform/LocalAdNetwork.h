#pragma once
// The desktop ad mediation SDK: a simulated ad network whose loads take the configured time and
// fill by a seeded draw, whose interstitials and rewarded videos are full-screen overlays that
// pause the application while shown, and whose banner is a strip at the bottom of the screen.
// Notifications are posted to the main thread and run at its next drain.
#include "engine/core/PlayerLoop.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/IAdMediation.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class IReachability;

class LocalAdNetwork final : public IAdMediation {
public:
    // Error codes of requests that cannot be served; a load without fill reports the configured code.
    static constexpr int kNotStarted = 508;
    static constexpr int kNoAdToShow = 509;
    static constexpr int kNoInternet = 520;
    static constexpr int kShowFailed = 524;
    static constexpr int kScreenBusy = 526;

    // What the network has been asked; for tests and diagnostics.
    struct Requests {
        int interstitialLoads = 0;
        int rewardedLoads = 0;
        int bannerLoads = 0;
        int interstitialShows = 0;
        int rewardedShows = 0;
        int bannerDisplays = 0;
    };

    // Loads fail while `reachability` reports no internet; none: always online.
    explicit LocalAdNetwork(AdSettings settings = {}, const IReachability* reachability = nullptr);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    AdMediationEvents& Events() override;
    void Init(std::string_view appKey, std::span<const AdUnit> adUnits) override;
    void SetConsent(bool consent) override;
    void ShouldTrackNetworkState(bool track) override;
    void SetClientSideCallbacks(bool enabled) override;
    void SetAdaptersDebug(bool enabled) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::string_view placement) override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void LoadBanner(const BannerSize& size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // Ends the ad this network has on screen; false when it has none.
    bool Decide(AdOutcome outcome);

    const AdSettings& settings() const;
    const Requests& requests() const;
    bool started() const;
    const std::string& appKey() const;
    std::optional<bool> consent() const;
    bool bannerShown() const;
    // The pause state the game last passed on.
    bool applicationPaused() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    SystemHandle system_;
};

}  // namespace engine
