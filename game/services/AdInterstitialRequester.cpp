/*
 * Forwards level play's interstitial questions and requests to whichever AdManager is live at that
 * moment, holding no state of its own; with no manager, the question answers false and the request
 * does nothing.
 */
#include "game/services/AdInterstitialRequester.h"

#include "game/services/AdManager.h"

namespace game {

bool AdInterstitialRequester::IsShowInterWhenLose() const {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsShowInterWhenLose();
}

void AdInterstitialRequester::ShowInterstitialAd(int levelIndex, const std::string& placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd(levelIndex, placement);
}

void AdInterstitialRequester::Install() {
    static AdInterstitialRequester requester;
    // The lambda runs at each lookup, so level play sees the manager's current presence, not its
    // presence at installation.
    sdk::InterstitialRequesters::SetProvider(
        []() -> sdk::IInterstitialRequester* { return AdManager::Instance() ? &requester : nullptr; });
}

}  // namespace game
