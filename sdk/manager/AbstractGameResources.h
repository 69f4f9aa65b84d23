#pragma once
// Base of the component that holds the authored registry; it has no members of its own.
#include "engine/core/Component.h"

namespace sdk {

class AbstractGameResources : public engine::Component {
protected:
    AbstractGameResources() = default;
};

}  // namespace sdk
