/*
 * Stands in for the ad SDK behind engine::IAdMediation: most calls are dropped, while rewarded
 * loads are counted and rewarded placements are kept in call order. The two readiness flags are
 * set by the test, and no method changes them, so showing a video does not use up its
 * availability. Listeners attach through Events(), which hands out the same object that the test
 * raises notices on.
 */
#pragma once
// Test support: an ad mediation SDK that does nothing by itself; the test raises its notices.
#include "engine/platform/IAdMediation.h"

#include <string>
#include <vector>

namespace brimlo::test {

class FakeAdMediation final : public engine::IAdMediation {
public:
    engine::AdMediationEvents& Events() override { return events; }
    void Init(std::string_view, std::span<const engine::AdUnit>) override {}
    void SetConsent(bool) override {}
    void ShouldTrackNetworkState(bool) override {}
    void SetClientSideCallbacks(bool) override {}
    void SetAdaptersDebug(bool) override {}
    void ValidateIntegration() override {}
    void OnApplicationPause(bool) override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(std::string_view) override {}
    void LoadRewardedVideo() override { ++rewardedLoads; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    // Copied into a std::string, because a string_view may not outlive the caller's text.
    void ShowRewardedVideo(std::string_view placement) override { rewardedShows.emplace_back(placement); }
    void LoadBanner(const engine::BannerSize&, engine::BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}

    engine::AdMediationEvents events;
    bool interstitialReady = false;
    bool rewardedAvailable = true;
    int rewardedLoads = 0;
    std::vector<std::string> rewardedShows;
};

}  // namespace brimlo::test
