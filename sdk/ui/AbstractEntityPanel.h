#pragma once
// A panel that shows one entity and refreshes itself when that entity's state changes.
#include "sdk/entities/IEntity.h"
#include "sdk/ui/AbstractPanel.h"

#include <cstdint>
#include <optional>

namespace sdk {

template <class T>
class AbstractEntityPanel : public AbstractPanel {
public:
    // The entity lives in its authored settings, which outlive every screen that shows it.
    virtual void SetData(T* item) { _item = item; }
    // Refresh after the item's state changed.
    virtual void DataChanged() = 0;

    // The shown entity's id; none without an item.
    std::optional<std::int32_t> ItemId() const {
        return _item ? std::optional<std::int32_t>(_item->Id()) : std::nullopt;
    }
    T* item() const { return _item; }

protected:
    AbstractEntityPanel() = default;
    T* _item = nullptr;
};

}  // namespace sdk
