#pragma once
// Base for components on scene objects that manage game items.
#include "engine/core/Component.h"

namespace sdk {

class AbstractGameItemSystem : public engine::Component {};

}  // namespace sdk
