/*
 * Names the states the app machine moves between and the triggers that move it, with text names
 * for both.
 */
#pragma once
// The app-level states and triggers.
#include <cstdint>
#include <string_view>

namespace sdk {

// The numbers are flat and say nothing of nesting; AbstractGameManager::OnAwake sets which states
// are substates.
enum class GameState : std::int32_t {
    Init = 0,
    Lobby = 1,
    LobbyHome = 2,
    LobbySettings = 3,
    Shopping = 4,
    SelectingMap = 5,
    Playing = 6,
    Pausing = 7,
    InGameSettings = 8,
    Equipping = 9,
    Rewarding = 10,
    End = 11,
};

enum class GameTrigger : std::int32_t {
    InitToLobby = 0,
    BackToLobbyHome = 1,
    Play = 2,
    GoShopping = 3,
    SelectMap = 4,
    Pause = 5,
    UnPause = 6,
    Win = 7,
    Lose = 8,
    Restart = 9,
};

std::string_view EnumName(GameState state);
std::string_view EnumName(GameTrigger trigger);

}  // namespace sdk
