#pragma once
// The one place game code asks for ads: loads, shows by placement, capping, rewards, show reports.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/ads/AdsType.h"
#include "sdk/ads/IMediationManager.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class AdManager : public engine::Component {
public:
    static constexpr int REWARD_SUCCESS = 1;

    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(int)>;

    // The one live manager; the first created claims it and survives scene loads.
    static AdManager* Instance() { return _instance.Get(); }
    static void SetInstance(AdManager* manager) { _instance = manager; }

    // Listener slots. The mediation adapter raises onGetReward when a rewarded video pays out.
    Callback onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    Callback onOpening;
    Callback onClosed;
    Callback onAdClicked;
    RewardCallback onGetReward;

    bool IsShowInterWhenLose() const;
    // Takes the mediation adapter from the first child and starts it. Called once by the loading screen.
    void Init();
    // By kind: rewarded starts a show (true), interstitial returns whether one was shown, NO_AD is
    // true and shows nothing, anything else is false.
    bool ShowAd(std::string_view placement, int id);
    void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onAdClicked,
                                      RewardCallback onGetReward);
    // False when nothing is loaded (a load is requested) or the capping time has not passed.
    bool ShowInterstitialAd(int levelIndex, std::string_view placement);
    // False when nothing is loaded (a load is requested; the callback is never called). The callback
    // runs once, with REWARD_SUCCESS, when the video pays out.
    bool ShowRewardedAd(RewardCallback OnRewarded, std::string_view placement, int levelIndex);
    bool ShowBanner(int bannerId);
    bool HideBanner(int bannerId);

    // The adapter found by Init, while it lives.
    sdk::IMediationManager* mediation() const;

protected:
    void Awake() override;

private:
    bool ShowAd(std::string_view placement, int id, Callback onOpened, Callback onClosed, Callback onAdClicked,
                RewardCallback onGetReward);
    // The adapter, or none with a console line naming the operation that needed it.
    sdk::IMediationManager* RequireMediation(std::string_view operation) const;

    engine::Ref<engine::Component> _mediation;
    static inline engine::Ref<AdManager> _instance;
};

}  // namespace game
