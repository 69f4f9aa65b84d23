#pragma once
// Registers the thrower, the roll and the obstacles by their authored names, so that level and
// prop templates can carry them, with the actions content may bind to.
namespace game {

void RegisterMechanicsComponents();

}  // namespace game
