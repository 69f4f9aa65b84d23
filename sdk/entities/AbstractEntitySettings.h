#pragma once
// An authored settings asset that carries one entity.
#include "sdk/entities/IEntity.h"

namespace sdk {

class AbstractEntitySettings {
public:
    virtual ~AbstractEntitySettings() = default;
    virtual IEntity& Entity() = 0;
};

}  // namespace sdk
