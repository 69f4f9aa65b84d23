/*
 * Holds the fixed table that ties each placement name to its ad kind, the screen asking for it and
 * the condition there. All exposes the whole table as a view, and Find searches the same table by
 * name. The conditions are descriptive text that neither method evaluates.
 */
#include "sdk/ads/AdPlacements.h"

#include "sdk/analytics/AnalyticParamKey.h"
#include "sdk/analytics/AnalyticsEvent.h"

#include <array>

namespace sdk {

namespace {

constexpr std::array kPlacements{
    AdPlacement{AnalyticsEvent::LEVEL_WIN, AdsType::INTERSTITIAL, "level play, 1 s after a won level",
                "map order at least 2"},
    AdPlacement{AnalyticsEvent::LEVEL_LOSE, AdsType::INTERSTITIAL, "level play, 1 s after a lost level",
                "map order at least 2 and interstitials after a loss switched on"},
    AdPlacement{AnalyticParamKey::BACK_TO_LOBBY_PLACEMENT, AdsType::INTERSTITIAL, "in-game panel, back to lobby",
                "map order at least 2"},
    AdPlacement{AnalyticParamKey::ON_SKIP_LEVEL_PLACEMENT, AdsType::VIDEO_REWARD,
                "in-game panel and end-of-level panel, skip level", ""},
    AdPlacement{AnalyticParamKey::ENABLE_TIP_LINE, AdsType::VIDEO_REWARD, "in-game panel, tip button", ""},
    AdPlacement{AnalyticParamKey::REWARD_THEME_PLACEMENT, AdsType::VIDEO_REWARD, "theme reward popup, claim", ""},
    AdPlacement{AnalyticParamKey::REWARD_SKIN_IN_SHOP_PLACEMENT, AdsType::VIDEO_REWARD, "shop, buy by ad",
                "level index 0; a refusal is a failed purchase"},
};

}  // namespace

std::span<const AdPlacement> AdPlacements::All() { return kPlacements; }

// Compares names exactly, case included, and returns the first match. The pointer leads into the
// static table, so it stays valid and must not be freed. "skip_level" finds its row, while
// "next_level" has none and gives null.
const AdPlacement* AdPlacements::Find(std::string_view name) {
    for (const AdPlacement& p : kPlacements)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace sdk
