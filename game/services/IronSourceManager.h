#pragma once
// The mediation adapter: starts the ad mediation SDK, keeps an interstitial and a rewarded video
// loaded, shows a banner as soon as one loads, applies the interstitial capping, hands rewards to
// the ad manager and ad revenue to analytics. Lives on the first child of the ad manager's object.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "sdk/ads/AdsConfig.h"
#include "sdk/ads/CappingTimer.h"
#include "sdk/ads/IMediationManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class IAdMediation;
struct AdError;
struct AdRewardPlacement;
struct ImpressionData;
}  // namespace engine

namespace game {

class IronSourceManager : public engine::Component, public sdk::IMediationManager {
public:
    static constexpr const char* PREF_CONSENT = "IronSource_Consent";
    // Seconds of game time before a failed interstitial load is tried again.
    static constexpr float RETRY_LOAD_AD = 5.0f;
    static constexpr float RETRY_LOAD_BANNER = 3.0f;

    // The app key given to the SDK at start; a setting of the ad manager's object in content.
    std::string appKey = std::string(sdk::AdsConfig::ironSourceAppKey);

    bool IsShowInterWhenLose() const override;
    // Passes the stored consent on, starts the SDK, registers for every ad notification and
    // starts the capping stopwatch. Runs once; a second call only says so.
    void Init() override;
    bool IsLoadInterstitialAd() override;
    void LoadInterstitialAd() override;
    // Only when more than the capping time has passed; the capping stopwatch then starts over.
    bool ShowInterstitialAd(std::string_view placement) override;
    bool IsLoadRewardedAd() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(std::string_view placement) override;
    void HideBanner() override;
    bool ShowBanner() override;

    // Reads "IronSource_Consent" (1 agreed, 2 declined; absent counts as agreed) for the SDK.
    void SetConsent();
    void LoadBanner();

    bool bannerAdsAvailable() const { return _bannerAdsAvailable; }
    sdk::CappingTimer* cappingTimer() const { return _cappingTimer.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool isPaused) override;

private:
    engine::IAdMediation& Sdk();
    void RetryLoadBannerAds();
    engine::Coroutine RetryLoadInterAds(float time);
    void GetReward();
    void RegisterAdNotifications();

    void OnSdkInitializationCompleted();
    void OnImpression(const char* notification, const engine::ImpressionData& data, bool forward);
    void OnBannerLoaded();
    void OnBannerLoadFailed(const engine::AdError& error);
    void OnInterstitialLoadFailed(const engine::AdError& error);
    void OnInterstitialShowFailed(const engine::AdError& error);
    void OnInterstitialClosed();
    void OnRewardedClosed();
    void OnRewardedAvailabilityChanged(bool available);
    void OnRewarded(const engine::AdRewardPlacement& placement);
    void OnRewardedShowFailed(const engine::AdError& error);
    void OnRewardedLoadFailed(const engine::AdError& error);

    std::unique_ptr<sdk::CappingTimer> _cappingTimer;
    bool _bannerAdsAvailable = false;
    bool _initialised = false;
    // A rewarded video was shown and has not paid yet: the one "rewarded" notice it may pay for.
    bool _rewardOwed = false;
    engine::IAdMediation* _sdk = nullptr;
    std::vector<engine::Subscription> _sdkNotifications;  // while enabled
    std::vector<engine::Subscription> _adNotifications;   // from Init on
};

}  // namespace game
