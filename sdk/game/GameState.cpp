#include "sdk/game/GameState.h"

#include <array>

namespace sdk {

std::string_view EnumName(GameState state) {
    static constexpr std::array<std::string_view, 12> names = {
        "Init", "Lobby", "LobbyHome", "LobbySettings", "Shopping", "SelectingMap",
        "Playing", "Pausing", "InGameSettings", "Equipping", "Rewarding", "End"};
    auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : "?";
}

std::string_view EnumName(GameTrigger trigger) {
    static constexpr std::array<std::string_view, 10> names = {
        "InitToLobby", "BackToLobbyHome", "Play", "GoShopping", "SelectMap",
        "Pause", "UnPause", "Win", "Lose", "Restart"};
    auto i = static_cast<std::size_t>(trigger);
    return i < names.size() ? names[i] : "?";
}

}  // namespace sdk
