#pragma once
// Registers every authorable component type of the game with the component registry, so that
// templates and scene files can carry them, and the loader of scene files. The composition root
// calls it once per boot.
namespace game {

void RegisterGameComponents();

}  // namespace game
