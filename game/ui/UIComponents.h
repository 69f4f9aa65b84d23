#pragma once
// Registers the lobby's screens and widgets (home panel, level selection, settings menu, safe area,
// play-button flicker, the "Game" scene's start) and the actions content binds to them.
namespace game {

void RegisterUIComponents();

}  // namespace game
