/*
 * Adapts the mediation SDK to the interface AdManager uses, keeping banners, interstitials and
 * rewarded videos loaded by reacting to the SDK's notices. OnEnable subscribes to start-up and
 * impression notices; Init then applies consent, starts the SDK, registers the ad handlers and
 * starts the capping timer. The completed start-up triggers the first load of each ad kind, and
 * later closes and failures trigger reloads. Shared flags record whether a banner is loaded and
 * whether a shown video still owes a reward, which is paid through AdManager's onGetReward slot.
 */
#include "game/services/IronSourceManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/standins/IAdMediation.h"
#include "engine/standins/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/AdManager.h"
#include "sdk/analytics/AnalyticsRevenueAds.h"

#include <fmt/format.h>

#include <array>

namespace game {

namespace {

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// The invoke that a loaded banner cancels.
constexpr const char* kLoadBannerInvoke = "LoadBanner";

// Deduces the notice's value type from the subject, so callers can pass generic lambdas that take
// auto& and ignore the value.
template <class T, class Fn>
engine::Subscription On(engine::Subject<T>& subject, Fn fn) {
    return subject.Subscribe([fn](const T& value) { fn(value); });
}

}  // namespace

void IronSourceManager::VisitFields(engine::FieldVisitor& v) { v.Field("appKey", appKey); }

engine::IAdMediation& IronSourceManager::Sdk() {
    // Looked up on first use and cached, so whichever method runs first obtains the SDK.
    if (!_sdk) _sdk = &engine::Platform::Ads();
    return *_sdk;
}

// These subscriptions last from enable to disable, apart from the ad handlers Init registers. The
// component must be enabled before the SDK finishes starting, since the first loads hang on that
// notice.
void IronSourceManager::OnEnable() {
    engine::AdMediationEvents& e = Sdk().Events();
    _sdkNotifications.push_back(On(e.onSdkInitializationCompleted, [this](auto&) { OnSdkInitializationCompleted(); }));
    // Both impression notices are logged, but this one alone is passed on as revenue, so an
    // impression announced by both is not counted twice.
    _sdkNotifications.push_back(
        On(e.onImpressionSuccess, [this](const engine::ImpressionData& d) { OnImpression("ImpressionSuccessEvent", d, true); }));
    _sdkNotifications.push_back(On(
        e.onImpressionDataReady, [this](const engine::ImpressionData& d) { OnImpression("ImpressionDataReadyEvent", d, false); }));
}

void IronSourceManager::OnDisable() { _sdkNotifications.clear(); }

// False until Init has created the timer.
bool IronSourceManager::IsShowInterWhenLose() const { return _cappingTimer && _cappingTimer->IsShowInterWhenLose(); }

void IronSourceManager::Init() {
    // A second Init would start the SDK again and register every ad handler twice, so that each
    // notice would be handled twice.
    if (_initialised) {
        engine::Debug::Log("IronSourceManager.Init: the mediation SDK is started already");
        return;
    }
    _initialised = true;
    // Before the start, so that the player's stored answer is what the SDK starts with.
    SetConsent();
    static constexpr std::array<engine::AdUnit, 3> kAdUnits{engine::AdUnit::RewardedVideo,
                                                           engine::AdUnit::Interstitial, engine::AdUnit::Banner};
    engine::IAdMediation& sdk = Sdk();
    sdk.Init(appKey, kAdUnits);
    sdk.ShouldTrackNetworkState(true);
    sdk.SetClientSideCallbacks(true);
    sdk.SetAdaptersDebug(false);
    RegisterAdNotifications();
    // Created at the end of Init; until then ShowInterstitialAd refuses every request.
    _cappingTimer = std::make_unique<sdk::CappingTimer>();
    _cappingTimer->Start();
}

// Reached once, through Init's guard. OnDisable leaves these subscriptions in place, so ad notices
// are still handled while the component is disabled.
void IronSourceManager::RegisterAdNotifications() {
    engine::AdMediationEvents& e = Sdk().Events();
    // Builds a handler that just logs a name. Capturing the bare pointer is enough because the
    // names passed are string literals, which live for the whole run.
    auto line = [](const char* notification) { return [notification](auto&) { engine::Debug::Log(notification); }; };
    auto& n = _adNotifications;

    n.push_back(On(e.banner.onAdLoaded, [this](auto&) { OnBannerLoaded(); }));
    n.push_back(On(e.banner.onAdLoadFailed, [this](const engine::AdError& er) { OnBannerLoadFailed(er); }));
    n.push_back(On(e.banner.onAdClicked, line("BannerOnAdClickedEvent")));
    n.push_back(On(e.banner.onAdScreenPresented, line("BannerOnAdScreenPresentedEvent")));
    n.push_back(On(e.banner.onAdScreenDismissed, line("BannerOnAdScreenDismissedEvent")));
    n.push_back(On(e.banner.onAdLeftApplication, line("BannerOnAdLeftApplicationEvent")));

    n.push_back(On(e.interstitial.onAdReady, [](auto&) {
        engine::Debug::Log("InterstitialOnAdReadyEvent");
        engine::Debug::Log("LOAD INTER DONE!");
    }));
    n.push_back(On(e.interstitial.onAdLoadFailed, [this](const engine::AdError& er) { OnInterstitialLoadFailed(er); }));
    n.push_back(On(e.interstitial.onAdShowSucceeded, line("InterstitialOnAdShowSucceededEvent")));
    n.push_back(On(e.interstitial.onAdShowFailed, [this](const engine::AdError& er) { OnInterstitialShowFailed(er); }));
    n.push_back(On(e.interstitial.onAdClicked, line("InterstitialOnAdClickedEvent")));
    n.push_back(On(e.interstitial.onAdOpened, line("InterstitialOnAdOpenedEvent")));
    n.push_back(On(e.interstitial.onAdClosed, [this](auto&) { OnInterstitialClosed(); }));

    n.push_back(On(e.rewarded.onAdOpened, line("RewardedVideoOnAdOpenedEvent")));
    n.push_back(On(e.rewarded.onAdClicked, [](auto&) {}));
    n.push_back(On(e.rewarded.onAdClosed, [this](auto&) { OnRewardedClosed(); }));
    n.push_back(On(e.rewarded.onAdAvailabilityChanged, [this](const bool& v) { OnRewardedAvailabilityChanged(v); }));
    n.push_back(On(e.rewarded.onAdStarted, line("RewardedVideoOnAdStartedEvent")));
    n.push_back(On(e.rewarded.onAdEnded, line("RewardedVideoOnAdEndedEvent")));
    n.push_back(On(e.rewarded.onAdRewarded, [this](const engine::AdRewardPlacement& p) { OnRewarded(p); }));
    n.push_back(On(e.rewarded.onAdShowFailed, [this](const engine::AdError& er) { OnRewardedShowFailed(er); }));
    n.push_back(On(e.rewarded.onAdLoadFailed, [this](const engine::AdError& er) { OnRewardedLoadFailed(er); }));
}

bool IronSourceManager::IsLoadInterstitialAd() { return Sdk().IsInterstitialReady(); }

void IronSourceManager::LoadInterstitialAd() {
    engine::Debug::Log("INTER loading...");
    Sdk().LoadInterstitial();
}

bool IronSourceManager::ShowInterstitialAd(std::string_view placement) {
    // Despite how the name reads, a true IsInterstitialCapped lets the show go ahead, and false
    // refuses it.
    if (!_cappingTimer || !_cappingTimer->IsInterstitialCapped()) return false;
    Sdk().ShowInterstitial(placement);
    // Resetting after each requested show makes the next interstitial pass the capping check anew.
    _cappingTimer->Reset();
    return true;
}

bool IronSourceManager::IsLoadRewardedAd() { return Sdk().IsRewardedVideoAvailable(); }

void IronSourceManager::LoadRewardedAd() {
    engine::Debug::Log("reward Loading...");
    Sdk().LoadRewardedVideo();
}

void IronSourceManager::ShowRewardedAd(std::string_view placement) {
    // Set before the SDK is asked, so a reward notice raised during the call is still paid.
    _rewardOwed = true;
    Sdk().ShowRewardedVideo(placement);
}

void IronSourceManager::HideBanner() { Sdk().HideBanner(); }

// With no banner loaded this schedules a load and returns false; the banner then appears through
// OnBannerLoaded, without a second request from the caller.
bool IronSourceManager::ShowBanner() {
    if (_bannerAdsAvailable) {
        Sdk().DisplayBanner();
        return true;
    }
    RetryLoadBannerAds();
    return false;
}

void IronSourceManager::SetConsent() {
    // With no stored answer the default of 1 counts as consent; any stored value other than 1,
    // such as 0, is sent as refusal.
    const bool consent = engine::PreferenceStore::Default().GetInt(PREF_CONSENT, 1) == 1;
    Sdk().SetConsent(consent);
    engine::Debug::Log(fmt::format("Consent: {}", TrueFalse(consent)));
}

void IronSourceManager::LoadBanner() {
    engine::BannerSize size = engine::BannerSize::Standard();
    size.adaptive = true;
    Sdk().LoadBanner(size, engine::BannerPosition::Bottom);
    engine::Debug::Log("Start load Banner Ad...");
}

void IronSourceManager::RetryLoadBannerAds() {
    // Reached after a failed load and from ShowBanner when nothing is loaded; a banner that is
    // already available needs no new load.
    if (_bannerAdsAvailable) return;
    engine::Debug::Log("Banner Ad Load Failed. Try again after 3s");
    // Scheduled under a name so that OnBannerLoaded can cancel a retry that is still waiting.
    Invoke(kLoadBannerInvoke, [this] { LoadBanner(); }, RETRY_LOAD_BANNER);
}

engine::Coroutine IronSourceManager::RetryLoadInterAds(float time) {
    co_await engine::WaitForSeconds(time);
    LoadInterstitialAd();
}

void IronSourceManager::GetReward() {
    // Pays nothing when no manager is live or the slot is empty. AdManager::ShowRewardedAd fills
    // the slot with a listener that has its own guard against repeated payouts.
    if (AdManager* manager = AdManager::Instance(); manager && manager->onGetReward)
        manager->onGetReward(AdManager::REWARD_SUCCESS);
}

void IronSourceManager::OnApplicationPause(bool isPaused) {
    engine::Debug::Log(fmt::format("OnApplicationPause: {}", TrueFalse(isPaused)));
    Sdk().OnApplicationPause(isPaused);
    // The SDK hears of each pause and resume, but the timer does not exist before Init and must be
    // checked.
    if (!_cappingTimer) return;
    if (isPaused)
        _cappingTimer->Stop();
    else
        _cappingTimer->Start();
}

// Starts the first load of each kind; from here on the individual ad handlers request the
// following ones.
void IronSourceManager::OnSdkInitializationCompleted() {
    engine::Debug::Log("SdkInitializationCompletedEvent");
    Sdk().ValidateIntegration();
    LoadBanner();
    LoadInterstitialAd();
    LoadRewardedAd();
}

void IronSourceManager::OnImpression(const char* notification, const engine::ImpressionData& data, bool forward) {
    engine::Debug::Log(fmt::format("{} impressionData: {}", notification, data.ToString()));
    engine::Debug::Log(fmt::format("{} allData: {}", notification, data.allData));
    // Revenue is sent only when the impression names its ad network; a missing or empty name is
    // logged above and goes no further.
    if (forward && data.adNetwork && !data.adNetwork->empty()) sdk::AnalyticsRevenueAds::SendEventRealtime(data);
}

void IronSourceManager::OnBannerLoaded() {
    // The flag must be set before ShowBanner, which would otherwise schedule another load instead
    // of displaying this banner.
    _bannerAdsAvailable = true;
    engine::Debug::Log("BannerOnAdLoadedEvent");
    CancelInvoke(kLoadBannerInvoke);
    ShowBanner();
}

void IronSourceManager::OnBannerLoadFailed(const engine::AdError& error) {
    // Cleared first, because RetryLoadBannerAds returns without scheduling anything while the flag
    // is true.
    _bannerAdsAvailable = false;
    RetryLoadBannerAds();
    engine::Debug::Log(fmt::format("BannerOnAdLoadFailedEvent code: {}, description: {}", error.code, error.description));
}

void IronSourceManager::OnInterstitialLoadFailed(const engine::AdError& error) {
    engine::Debug::Log(
        fmt::format("InterstitialOnAdLoadFailedEvent code: {}, description: {}", error.code, error.description));
    // The retry runs as a coroutine after RETRY_LOAD_AD, so a failing load is not repeated at
    // once.
    StartCoroutine(RetryLoadInterAds(RETRY_LOAD_AD));
}

void IronSourceManager::OnInterstitialShowFailed(const engine::AdError& error) {
    engine::Debug::Log(
        fmt::format("InterstitialOnAdShowFailedEvent code: {}, description: {}", error.code, error.description));
    // Unlike a failed load, a failed show requests the next interstitial immediately.
    LoadInterstitialAd();
}

void IronSourceManager::OnInterstitialClosed() {
    engine::Debug::Log("InterstitialOnAdClosedEvent");
    LoadInterstitialAd();
}

// Closing leaves _rewardOwed as it is, so a reward notice that arrives after the close is still
// paid.
void IronSourceManager::OnRewardedClosed() {
    engine::Debug::Log("RewardedVideoOnAdClosedEvent");
    LoadRewardedAd();
}

// Logs only and stores nothing: IsLoadRewardedAd asks the SDK for the current state each time.
void IronSourceManager::OnRewardedAvailabilityChanged(bool available) {
    engine::Debug::Log(available ? "LOAD REWARD DONE!" : "reward Loading...");
    engine::Debug::Log(fmt::format("RewardedVideoOnAdAvailable: {}", TrueFalse(available)));
}

void IronSourceManager::OnRewarded(const engine::AdRewardPlacement& placement) {
    engine::Debug::Log(fmt::format("RewardedVideoOnAdRewardedEvent amount: {}, name: {}", placement.rewardAmount,
                                   placement.rewardName));
    // A repeated or stray notice must not pay again: one payout per rewarded video shown.
    if (!_rewardOwed) {
        engine::Debug::Log("RewardedVideoOnAdRewardedEvent: no rewarded video is owed a reward; nothing paid");
        return;
    }
    // Cleared before paying, because the reward callback may start another video, which sets the
    // flag again; clearing it afterwards would lose that second reward. For one video, the first
    // notice pays and a repeat finds the flag false and returns above.
    _rewardOwed = false;
    GetReward();
}

void IronSourceManager::OnRewardedShowFailed(const engine::AdError&) {
    engine::Debug::Log("RewardedVideoOnAdShowFailedEvent");
    // The video did not show, so a late reward notice for it must not pay.
    _rewardOwed = false;
    // Loads only when the SDK has no other video available.
    if (!Sdk().IsRewardedVideoAvailable()) LoadRewardedAd();
}

void IronSourceManager::OnRewardedLoadFailed(const engine::AdError& error) {
    engine::Debug::Log(
        fmt::format("RewardedVideoOnAdLoadFailedEvent code: {}, description: {}", error.code, error.description));
    LoadRewardedAd();
}

}  // namespace game
