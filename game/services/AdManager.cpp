/*
 * Routes the game's ad requests to a mediation adapter found on the first child object and reports
 * successful shows to analytics. Awake settles which manager is the live one, and Init must then
 * find the adapter before any ad can show; until that happens requests log a line and mostly
 * return false. The public show methods check that an ad is loaded, request a load if not, and
 * pass through ShowAd. The listener slots are shared state: a rewarded request overwrites them,
 * and the adapter calls onGetReward from there.
 */
#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdInterstitialRequester.h"
#include "sdk/analytics/AnalyticsService.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

namespace game {

void AdManager::Awake() {
    AdManager* live = _instance.Get();
    if (!live) {
        // The instance is claimed before Install because the installed provider answers with the
        // requester only while Instance() finds a manager.
        _instance = this;
        engine::DontDestroyOnLoad(&gameObject());
        AdInterstitialRequester::Install();  // level play's interstitials now come here
    } else if (live != this) {
        // A later duplicate removes its whole game object, children included, and leaves the live
        // manager's claim untouched.
        engine::Destroy(&gameObject());
    }
}

sdk::IMediationManager* AdManager::mediation() const {
    // dynamic_cast of a null pointer gives null, so before Init has stored an adapter callers get
    // none and must check for it.
    return dynamic_cast<sdk::IMediationManager*>(_mediation.Get());
}

sdk::IMediationManager* AdManager::RequireMediation(std::string_view operation) const {
    sdk::IMediationManager* m = mediation();
    if (!m) engine::Debug::Log(fmt::format("AdManager.{}: the mediation adapter is not initialised; no ad", operation));
    return m;
}

bool AdManager::IsShowInterWhenLose() const {
    sdk::IMediationManager* m = mediation();
    return m && m->IsShowInterWhenLose();
}

void AdManager::Init() {
    engine::Transform& t = transform();
    engine::Component* adapter = nullptr;
    if (t.childCount() > 0) {
        engine::GameObject& child = t.GetChild(0).gameObject();
        // Takes the first component that is not destroyed and implements the mediation interface;
        // components on other children are not searched.
        for (engine::Component* c : child.components())
            if (!c->IsDestroyed() && dynamic_cast<sdk::IMediationManager*>(c)) {
                adapter = c;
                break;
            }
    }
    if (!adapter) {
        engine::Debug::Log(fmt::format("AdManager.Init: no mediation adapter on the first child of {}; ads stay off",
                                       gameObject().Path()));
        return;
    }
    // Stored before the adapter starts, so mediation() already finds it during its own Init.
    _mediation = adapter;
    dynamic_cast<sdk::IMediationManager*>(adapter)->Init();
    engine::Debug::Log("INIT MEDIATION!");
}

bool AdManager::ShowAd(std::string_view placement, int id) {
    switch (id) {
        case sdk::AdsType::VIDEO_REWARD:
            if (sdk::IMediationManager* m = RequireMediation("ShowAd")) {
                // The adapter's rewarded show returns nothing, so true means the request was
                // passed on, not that a video played or paid.
                m->ShowRewardedAd(placement);
                return true;
            }
            return false;
        case sdk::AdsType::INTERSTITIAL:
            if (sdk::IMediationManager* m = RequireMediation("ShowAd")) return m->ShowInterstitialAd(placement);
            return false;
        case sdk::AdsType::NO_AD: return true;
        default: return false;
    }
}

bool AdManager::ShowAd(std::string_view placement, int id, Callback onOpened, Callback onClosed, Callback onAdClicked,
                       RewardCallback onGetReward) {
    // All four slots are replaced before the show starts, so a payout raised during the show
    // reaches the new listener. An empty callback clears its slot.
    RegisterInterstitialListener(std::move(onOpened), std::move(onClosed), std::move(onAdClicked),
                                 std::move(onGetReward));
    return ShowAd(placement, id);
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosed_, Callback onAdClicked_,
                                             RewardCallback onGetReward_) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosed_);
    onAdClicked = std::move(onAdClicked_);
    onGetReward = std::move(onGetReward_);
}

bool AdManager::ShowInterstitialAd(int levelIndex, std::string_view placement) {
    sdk::IMediationManager* m = RequireMediation("ShowInterstitialAd");
    if (!m) return false;
    // The load is started for a later request; this call does not wait for it and shows nothing.
    if (!m->IsLoadInterstitialAd()) {
        m->LoadInterstitialAd();
        return false;
    }
    // The adapter can still refuse a loaded ad because of capping, and a refused show must not be
    // logged as shown.
    if (!ShowAd(placement, sdk::AdsType::INTERSTITIAL)) return false;
    sdk::AnalyticsService::LogEventInterstitialShow(levelIndex, placement);
    return true;
}

bool AdManager::ShowRewardedAd(RewardCallback OnRewarded, std::string_view placement, int levelIndex) {
    sdk::IMediationManager* m = RequireMediation("ShowRewardedAd");
    if (!m) return false;
    if (!m->IsLoadRewardedAd()) {
        m->LoadRewardedAd();
        return false;
    }
    // One payout per request, however often the SDK repeats its notice; the next request replaces it.
    auto paid = std::make_shared<bool>(false);
    // std::function copies its captures, so the flag sits behind a shared pointer that every copy
    // of the listener sees. It is set before the callback runs: if two notices with value 1
    // arrive, the first calls OnRewarded(1) and the second returns early, even when it arrives
    // during the first.
    RewardCallback listener = [OnRewarded = std::move(OnRewarded), paid](int value) {
        if (*paid) return;
        *paid = true;
        if (OnRewarded) OnRewarded(value);
    };
    const bool shown = ShowAd(placement, sdk::AdsType::VIDEO_REWARD, {}, {}, {}, std::move(listener));
    if (!shown) return false;
    sdk::AnalyticsService::LogEventRewardedVideoShow(levelIndex, placement);
    return true;
}

bool AdManager::ShowBanner(int) {
    sdk::IMediationManager* m = RequireMediation("ShowBanner");
    if (!m) return false;
    // An exception from the adapter is logged and becomes false, so a failing banner does not
    // interrupt the caller.
    try {
        return m->ShowBanner();
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    } catch (...) {
        engine::Debug::Log("AdManager.ShowBanner: the mediation adapter failed");
    }
    return false;
}

bool AdManager::HideBanner(int) {
    if (sdk::IMediationManager* m = RequireMediation("HideBanner")) m->HideBanner();
    return true;
}

}  // namespace game
