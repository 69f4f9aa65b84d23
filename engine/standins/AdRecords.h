#pragma once
// The records the ad mediation SDK hands to the game: errors, reward placements, banner layout.
#include <string>

namespace engine {

// The ad kinds the SDK is started with, in the order the game lists them.
enum class AdUnit { RewardedVideo, Interstitial, Banner };

struct AdError {
    int code = 0;
    std::string description;
};

// The placement of a rewarded video, with the reward configured for it.
struct AdRewardPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct BannerSize {
    std::string description = "BANNER";
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static BannerSize Standard() { return {}; }
};

enum class BannerPosition { Top, Bottom };

// A notification that carries nothing.
struct AdNotice {
    bool operator==(const AdNotice&) const = default;
};

}  // namespace engine
