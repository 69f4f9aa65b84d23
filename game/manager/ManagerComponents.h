#pragma once

namespace game {

// Registers the manager object's components (GameManager, GameResources) by their authored names,
// so that the lobby scene's template can carry them.
void RegisterManagerComponents();

}  // namespace game
