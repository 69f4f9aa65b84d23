/*
 * Keeps three maps in the content module's state: name to entry, type to name, and type to cast
 * function. A lookup by type first finds the name and then the entry under it, so Add writes both
 * maps together. A type's name must be in place before its actions are registered, since
 * RegisteredName throws without it.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/content/ContentModuleState.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

using Registry = ContentModuleState::ComponentTypes;

Registry& R() { return ContentModuleState::Get().componentTypes; }

}  // namespace

void ComponentRegistry::Add(std::string name, const std::type_info& type, Component* (*add)(GameObject&)) {
    Registry& r = R();
    // A type added under a second name answers to that one from then on, while the first name
    // still finds its own entry.
    r.nameOf.insert_or_assign(type, name);
    r.byName.insert_or_assign(name, Entry{name, type, add});
}

void ComponentRegistry::AddCast(const std::type_info& type, bool (*isA)(Component*)) { R().casts[type] = isA; }

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) {
    auto it = R().nameOf.find(type);
    return it == R().nameOf.end() ? nullptr : Find(it->second);
}

const std::string& ComponentRegistry::RegisteredName(const std::type_info& type) {
    const Entry* entry = Find(type);
    if (!entry)
        throw InvalidOperationError(
            fmt::format("RegisterAction: register {} as a component before its actions", TypeName(type)));
    return entry->name;
}

bool ComponentRegistry::IsA(Component& component, const std::type_info& type) {
    if (type == typeid(Component)) return true;
    // A registered cast also accepts derived components; without one only the exact dynamic type
    // matches.
    if (auto it = R().casts.find(type); it != R().casts.end()) return it->second(&component);
    return typeid(component) == type;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : R().byName) out.push_back(name);
    return out;
}

}  // namespace engine
