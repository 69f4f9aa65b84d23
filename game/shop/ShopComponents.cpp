/*
 * Ties the shop's panel classes to the name strings the component registry knows them by; nothing
 * is registered until RegisterShopComponents is called.
 */
#include "game/shop/ShopComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/shop/SkinRewardPanel.h"
#include "game/shop/SkinShopItemPanel.h"
#include "game/shop/SkinShopPanel.h"

namespace game {

void RegisterShopComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SkinShopItemPanel>("SkinShopItemPanel");
    ComponentRegistry::Register<SkinShopPanel>("SkinShopPanel");
    ComponentRegistry::Register<SkinRewardPanel>("SkinRewardPanel");
}

}  // namespace game
