#pragma once
// The kind of ad a show request asks for (the `id` of AdManager::ShowAd).
namespace sdk {

struct AdsType {
    enum Value : int { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3 };
};

}  // namespace sdk
