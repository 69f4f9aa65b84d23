#pragma once
// Names of the analytics events the game sends (two of them are also interstitial placements).
#include <string_view>

namespace sdk {

struct AnalyticsEvent {
    static constexpr std::string_view LEVEL_START = "level_start";
    static constexpr std::string_view LEVEL_WIN = "level_win";
    static constexpr std::string_view LEVEL_LOSE = "level_lose";
    static constexpr std::string_view REWARDED_VIDEO_SHOW = "rewarded_video_show";
    static constexpr std::string_view INTERSTITIAL_SHOW = "interstitial_show";
    static constexpr std::string_view APPOPENADS_SHOW = "app_open_ads_show";
    // Sent straight to the analytics service for every ad-revenue impression.
    static constexpr std::string_view AD_IMPRESSION = "ad_Impression_ironsource";
};

}  // namespace sdk
