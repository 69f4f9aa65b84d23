/*
 * Passes the screens' ad requests on to the ad manager, and logs the placement instead when there
 * is no manager.
 */
#include "game/ui/PanelAds.h"

#include "engine/core/Log.h"
#include "game/services/AdManager.h"

#include <fmt/format.h>

namespace game {

bool ShowRewardedAd(std::string_view placement, int levelIndex, std::function<void()> onReward) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Debug::Log(fmt::format("no ad manager: the rewarded video for '{}' is not shown", placement));
        return false;
    }
    // The manager's callback carries an int the screens have no use for, so it is dropped here. An
    // empty onReward is allowed and simply does nothing.
    return ads->ShowRewardedAd([reward = std::move(onReward)](int) { if (reward) reward(); }, placement, levelIndex);
}

void ShowInterstitialAd(int levelIndex, std::string_view placement) {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitialAd(levelIndex, placement);
    else
        engine::Debug::Log(fmt::format("no ad manager: the interstitial for '{}' is not shown", placement));
}

}  // namespace game
