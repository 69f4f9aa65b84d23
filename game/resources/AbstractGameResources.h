#pragma once
// Base of the component that holds the authored registry; it has no members of its own.
#include "engine/core/Component.h"

class AbstractGameResources : public engine::Component {
protected:
    AbstractGameResources() = default;
};
