#pragma once
// The content module's process-wide state: the component types content may name, by name and by
// type, and the casts to the reference types a field may point at. Filled by the registration
// calls at boot and kept for the life of the process (a runtime reset keeps them).
#include "engine/content/ComponentRegistry.h"

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

struct ContentModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static ContentModuleState& Get() {
        static ContentModuleState state;
        return state;
    }

    struct ComponentTypes {
        std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
        std::unordered_map<std::type_index, std::string> nameOf;
        std::unordered_map<std::type_index, bool (*)(Component*)> casts;
    };
    ComponentTypes componentTypes;
};

}  // namespace engine
