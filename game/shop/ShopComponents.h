#pragma once
// Registers the skin shop's panels (the shop, one skin for sale, the skin reward).
namespace game {

void RegisterShopComponents();

}  // namespace game
