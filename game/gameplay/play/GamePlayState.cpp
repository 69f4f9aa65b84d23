/*
 * Turns the states and triggers of a level attempt into text and back through two constant tables.
 * The names stand in the order of the enumerators' values, from 0 for "InitMap" to 4 for "Lost",
 * so a new enumerator needs its name here too.
 */
#include "game/gameplay/play/GamePlayState.h"

#include "engine/core/EnumNames.h"

namespace game {
namespace {

constexpr engine::EnumNames<GamePlayState, 5> kStateNames{"InitMap", "Aiming", "Running", "Won",
                                                          "Lost"};
constexpr engine::EnumNames<GamePlayTrigger, 7> kTriggerNames{
    "Start", "Throw", "Win", "Lose", "Retry", "NextLevel", "SkipLevel"};

}  // namespace

std::string_view EnumName(GamePlayState state) {
    return kStateNames.Name(state);
}

std::string_view EnumName(GamePlayTrigger trigger) {
    return kTriggerNames.Name(trigger);
}

std::optional<GamePlayState> ParseGamePlayState(std::string_view name) {
    return kStateNames.Parse(name);
}

std::optional<GamePlayTrigger> ParseGamePlayTrigger(std::string_view name) {
    return kTriggerNames.Parse(name);
}

}  // namespace game
