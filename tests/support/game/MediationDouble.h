#pragma once
// Test support: a mediation adapter double that behaves as the real adapter does toward the ad
// manager (capping timer started at Init, stopped and started with the application, reset on a
// show) and lets the test decide what is loaded and when a rewarded video pays out.
#include "engine/core/Component.h"
#include "game/services/AdManager.h"
#include "sdk/ads/CappingTimer.h"
#include "sdk/ads/IMediationManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brimlo::test {

class MediationDouble : public engine::Component, public sdk::IMediationManager {
public:
    bool IsShowInterWhenLose() const override { return capping && capping->IsShowInterWhenLose(); }
    void Init() override {
        ++initCalls;
        capping = std::make_unique<sdk::CappingTimer>();
        capping->Start();
    }
    bool IsLoadInterstitialAd() override { return interstitialLoaded; }
    void LoadInterstitialAd() override { ++interstitialLoads; }
    bool ShowInterstitialAd(std::string_view placement) override {
        if (!capping || !capping->IsInterstitialCapped()) return false;
        shown.push_back("interstitial " + std::string(placement));
        capping->Reset();
        return true;
    }
    bool IsLoadRewardedAd() override { return rewardedLoaded; }
    void LoadRewardedAd() override { ++rewardedLoads; }
    void ShowRewardedAd(std::string_view placement) override { shown.push_back("rewarded " + std::string(placement)); }
    void HideBanner() override { ++bannerHides; }
    bool ShowBanner() override {
        if (bannerThrows) throw std::runtime_error("banner view lost");
        return bannerLoaded;
    }

    // The SDK's "rewarded" notice, as the adapter forwards it.
    void Rewarded() {
        if (auto* m = game::AdManager::Instance(); m && m->onGetReward) m->onGetReward(game::AdManager::REWARD_SUCCESS);
    }

    bool interstitialLoaded = true;
    bool rewardedLoaded = true;
    bool bannerLoaded = false;
    bool bannerThrows = false;
    int initCalls = 0;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    int bannerHides = 0;
    std::vector<std::string> shown;
    std::unique_ptr<sdk::CappingTimer> capping;

protected:
    void OnApplicationPause(bool paused) override {
        if (!capping) return;
        if (paused)
            capping->Stop();
        else
            capping->Start();
    }
};

}  // namespace brimlo::test
