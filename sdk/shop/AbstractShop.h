#pragma once
// A list of things for sale, bought from the game manager's wallet and selected by id.
#include "engine/core/Errors.h"
#include "sdk/manager/AbstractGameManager.h"
#include "sdk/shop/IShopItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

template <class T>
class AbstractShop {
public:
    virtual ~AbstractShop() = default;

    // The items, in authored order; they live in their settings assets.
    const std::vector<T*>& Items() const { return items_; }
    virtual void Load() = 0;

    // Selects the first item with this id; other items keep their flags. An unknown id is an error.
    void Select(std::int32_t itemId) { Get(itemId).Selected(); }
    // Clears the selection of the first selected item and returns it; none when nothing is selected.
    IEntity* Deselect() {
        for (T* item : items_) {
            if (item->IsSelected()) {
                item->DeActivate();
                return item;
            }
        }
        return nullptr;
    }
    // Pays the item's price from the wallet; only a successful payment marks it bought.
    bool Buy(T& item) {
        AbstractGameManager* manager = AbstractGameManager::Instance();
        sdk::Wallet* wallet = manager ? manager->Wallet() : nullptr;
        if (!wallet || !wallet->Credit(item.Price())) return false;
        item.Bought();
        return true;
    }

protected:
    std::vector<T*> items_;

private:
    T& Get(std::int32_t itemId) {
        for (T* item : items_)
            if (item->Id() == itemId) return *item;
        throw engine::InvalidOperationError("the shop has no item with id " + std::to_string(itemId));
    }
};

}  // namespace sdk
