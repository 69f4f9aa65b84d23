#pragma once
// Reads one authored listener of an event field and binds it to the object it names:
//     { "target": "Panels/Levels", "action": "LevelSelector.GoLevel", "argument": 2 }
// "target" is an object path as reference fields take ("." for the root; null binds nothing),
// "action" a registered Type.Method whose type is on that object (or "GameObject" for the
// object's own actions), and "argument" is there exactly when the action takes one.
#include "engine/core/AuthoredEvent.h"

#include <nlohmann/json.hpp>

namespace engine {

class ReferenceResolver;

// Throws std::invalid_argument with the reason when the listener cannot be bound.
PersistentListener ReadListener(const nlohmann::json& j, ReferenceResolver& resolver);

}  // namespace engine
