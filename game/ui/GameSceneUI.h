#pragma once
// The game scene's UI object: switches the in-game panel and the end-of-level panel on the level
// play's states and end-of-level message, starts and stops the tip button's pulse, plays the win
// sound and fills the end-of-level panel.
#include "sdk/ui/AbstractSceneUI.h"

#include <string>

namespace game {

class GameSceneUI : public sdk::AbstractSceneUI {
public:
    static constexpr const char* GAME_PLAYING_PANEL = "GamePlayingPanel";
    static constexpr const char* END_GAME_PANEL = "EndGamePanel";

    // Subscribes to the level play of the loaded game scene; the subscriptions end with the game
    // UI root object. A level already aiming shows the in-game panel before this returns.
    explicit GameSceneUI(std::string sceneUIName);
};

}  // namespace game
