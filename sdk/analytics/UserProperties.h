#pragma once
// Names of the user properties the game sets on the analytics service.
#include <string_view>

namespace sdk {

struct UserProperties {
    static constexpr std::string_view LEVEL_REACH = "level_reach";
    static constexpr std::string_view DAYS_PLAYING = "days_playing";
    static constexpr std::string_view TOTAL_SPENT = "total_spent";
    static constexpr std::string_view TOTAL_EARN = "total_earn";
};

}  // namespace sdk
