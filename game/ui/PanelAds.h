#pragma once
// How the screens ask the ad manager for ads: an interstitial whose result they ignore, and a
// rewarded video whose reward runs once, later, only when the video was watched to the end.
#include <functional>
#include <string_view>

namespace game {

// Whether a video was shown (its reward follows when watched). Without an ad manager nothing is
// shown and a console line says so; with no video ready a load is requested and the reward never runs.
bool ShowRewardedAd(std::string_view placement, int levelIndex, std::function<void()> onReward);
void ShowInterstitialAd(int levelIndex, std::string_view placement);

}  // namespace game
