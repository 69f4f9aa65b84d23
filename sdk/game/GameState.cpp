/*
 * Gives the text names of game states and triggers from two constant tables, with the argument's
 * enum type choosing the table. A name added to a list has to be matched by the count in that
 * table's type.
 */
#include "sdk/game/GameState.h"

#include "engine/core/EnumNames.h"

namespace sdk {
namespace {

constexpr engine::EnumNames<GameState, 12> kStateNames{
    "Init",    "Lobby",   "LobbyHome",      "LobbySettings", "Shopping",  "SelectingMap",
    "Playing", "Pausing", "InGameSettings", "Equipping",     "Rewarding", "End"};
constexpr engine::EnumNames<GameTrigger, 10> kTriggerNames{
    "InitToLobby", "BackToLobbyHome", "Play", "GoShopping", "SelectMap",
    "Pause",       "UnPause",         "Win",  "Lose",       "Restart"};

}  // namespace

std::string_view EnumName(GameState state) {
    return kStateNames.Name(state);
}

std::string_view EnumName(GameTrigger trigger) {
    return kTriggerNames.Name(trigger);
}

}  // namespace sdk
