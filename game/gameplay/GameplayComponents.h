#pragma once
// Registers the level-play components by their authored names, so that level templates and the
// game scene can carry them, and the loader of level layouts.
namespace game {

void RegisterGameplayComponents();

}  // namespace game
