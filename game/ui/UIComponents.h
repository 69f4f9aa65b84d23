#pragma once
// Registers the lobby's small UI components (settings menu, level selector, safe area, play-button
// flicker, the "Game" scene's start) and the actions content binds to them.
namespace game {

void RegisterUIComponents();

}  // namespace game
