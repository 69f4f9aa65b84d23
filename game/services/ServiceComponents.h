#pragma once
// Registers the service components that content can author (ad manager, adapter, loading screens).
namespace game {

void RegisterServiceComponents();

}  // namespace game
