#pragma once
// The constants of the ad layer: remote keys and their defaults, ad-unit ids, enabled ad kinds.
#include "sdk/ads/TypeAds.h"

#include <string_view>

namespace sdk {

struct AdsConfig {
    // Ad units of the app-open network, tiers 1 to 3 (build settings of that network).
    static constexpr std::string_view ID_TIER_1 = "appopen-unit-1001";
    static constexpr std::string_view ID_TIER_2 = "appopen-unit-1002";
    static constexpr std::string_view ID_TIER_3 = "appopen-unit-1003";
    // The mediation SDK's app key, as built in; the app reads it from its settings.
    static constexpr std::string_view ironSourceAppKey = "4be7d1c20";

    static constexpr std::string_view CappingTimeRemoteConfigKey = "config_brimlo_capping_time";
    static constexpr float CappingTimeDefaultValue = 20.0f;
    static constexpr std::string_view ShowInterWhenLoseRemoteConfigKey = "config_brimlo_show_inter_when_lose";
    static constexpr bool ShowInterWhenLoseValue = false;
    // The longest capping time a remote value may set (one day); longer ones are refused.
    static constexpr double CappingTimeMaxValue = 86400.0;

    // How long the loading screen waits before offering the first app-open ad.
    static constexpr float CONST_TIME_WAIT_FOR_SHOW_FIRST_AOA = 5.0f;

    // Enabled ad kinds; only the AppOpen bit is consulted (by the loading screen).
    static inline TypeAds EnabledTypeAds =
        TypeAds::AppOpen | TypeAds::Banner | TypeAds::RewardVideo | TypeAds::Interstitial;
};

}  // namespace sdk
