#pragma once
// Event parameter keys and the ad placement names the game passes.
#include <string_view>

namespace sdk {

struct AnalyticParamKey {
    static constexpr std::string_view TIME = "time";
    static constexpr std::string_view LEVEL = "level";
    // Which map a level event was played on (the level number alone repeats in the endless phase).
    static constexpr std::string_view MAP_ID = "map_id";
    static constexpr std::string_view PLACEMENT = "placement";
    static constexpr std::string_view REWARD_SKIN_IN_SHOP_PLACEMENT = "reward_skin";
    static constexpr std::string_view REWARD_THEME_PLACEMENT = "reward_theme";
    static constexpr std::string_view ENABLE_TIP_LINE = "enable_tip_line";
    static constexpr std::string_view ON_NEXT_LEVEL_PLACEMENT = "next_level";
    static constexpr std::string_view ON_SKIP_LEVEL_PLACEMENT = "skip_level";
    static constexpr std::string_view BACK_TO_LOBBY_PLACEMENT = "back_to_lobby";
};

}  // namespace sdk
