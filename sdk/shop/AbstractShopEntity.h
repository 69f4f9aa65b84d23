#pragma once
// An entity sold in a shop: bought means owned, selected means activated.
#include "sdk/entities/AbstractEntity.h"
#include "sdk/shop/IShopItem.h"

namespace sdk {

class AbstractShopEntity : public AbstractEntity, public IGameItem, public IShopItem {
public:
    bool IsBought() const override { return IsOwned(); }
    bool IsSelected() const override { return IsActivated(); }
    void Bought() override { Own(); }
    void Selected() override { Activate(); }
};

}  // namespace sdk
