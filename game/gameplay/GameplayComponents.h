#pragma once
// Registers the level-play components by their authored names, so that level templates and the
// game scene can carry them.
namespace game {

void RegisterGameplayComponents();

}  // namespace game
