#pragma once
// The states a level attempt moves through and the triggers that move it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class GamePlayState : std::int32_t {
    InitMap = 0,
    Aiming = 1,
    Running = 2,
    Won = 3,
    Lost = 4,
};

enum class GamePlayTrigger : std::int32_t {
    Start = 0,
    Throw = 1,
    Win = 2,
    Lose = 3,
    Retry = 4,
    NextLevel = 5,
    SkipLevel = 6,
};

std::string_view EnumName(GamePlayState state);
std::string_view EnumName(GamePlayTrigger trigger);
// By enumeration name ("Aiming"); none for any other text.
std::optional<GamePlayState> ParseGamePlayState(std::string_view name);
std::optional<GamePlayTrigger> ParseGamePlayTrigger(std::string_view name);

}  // namespace game
