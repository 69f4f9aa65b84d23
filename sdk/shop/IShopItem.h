#pragma once
// Something the shop sells: a price, and bought / selected flags.
#include "sdk/entities/IEntity.h"
#include "sdk/money/Currency.h"

namespace sdk {

class IShopItem : public virtual IEntity {
public:
    virtual sdk::Price Price() const = 0;
    virtual bool IsBought() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void Bought() = 0;
    virtual void Selected() = 0;
};

}  // namespace sdk
