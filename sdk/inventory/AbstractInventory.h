#pragma once
// A list of entities of one kind loaded from settings assets, with a default item and the item in use.
#include "sdk/entities/IEntity.h"

#include <cstdint>
#include <vector>

namespace sdk {

template <class T>
class AbstractInventory {
public:
    virtual ~AbstractInventory() = default;

    // The entities, in authored order; they live in their settings assets.
    const std::vector<T*>& Items() const { return items_; }

    virtual void Load() = 0;
    virtual T* DefaultItem() = 0;

    // The first item in list order whose activated flag is set; none when no item is.
    T* ActivatingItem() const {
        for (T* item : items_)
            if (item->IsActivated()) return item;
        return nullptr;
    }
    // Activates the first item with this id; other items keep their flags. Unknown ids do nothing.
    void Activate(std::int32_t itemId) {
        for (T* item : items_) {
            if (item->Id() == itemId) {
                item->Activate();
                return;
            }
        }
    }

protected:
    std::vector<T*> items_;
};

// The items in use and the owned ones, as game items.
class IInventory {
public:
    virtual ~IInventory() = default;
    virtual std::vector<IGameItem*> UsingItems() const = 0;
    virtual std::vector<IGameItem*> OwnedItems() const = 0;
};

}  // namespace sdk
