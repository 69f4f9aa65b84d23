#pragma once
// Level play's way to the ad manager: the interstitial after a level goes through AdManager.
#include "sdk/ads/IInterstitialRequester.h"

namespace game {

class AdInterstitialRequester final : public sdk::IInterstitialRequester {
public:
    bool IsShowInterWhenLose() const override;
    void ShowInterstitialAd(int levelIndex, const std::string& placement) override;

    // Points level play here: the requester while an ad manager is live, none otherwise.
    static void Install();
};

}  // namespace game
