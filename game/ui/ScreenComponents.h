#pragma once

namespace game {

// Registers the panels of the scene UIs and the in-game and end-of-level screens by their authored
// names, with the actions their buttons bind to.
void RegisterScreenComponents();

}  // namespace game
