/*
 * Keeps the table of named actions in CoreModuleState, keyed by the full "Type.Method" name. The
 * header's Register templates wrap a member function in a type-erased call and pass it through Add
 * to Put, which checks the name and fills the entry. Registration and lookup reach the table
 * through All, which puts in the built-in GameObject action whenever the table is empty.
 */
#include "engine/core/ActionRegistry.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <map>

namespace engine {
namespace {

// Node-based so that listeners may keep pointers to their actions.
using Actions = std::map<std::string, Action, std::less<>>;

// Registering a name again overwrites the existing node in place, so an Action pointer held by a
// listener stays valid and sees the new call.
void Put(Actions& actions, std::string_view owner, std::string_view method,
         const std::type_info& type, ActionArgumentKind argument,
         std::function<void(Object&, const ActionArgument&)> call) {
    if (owner.empty() || method.empty() || method.find('.') != std::string_view::npos)
        throw InvalidOperationError(
            fmt::format("ActionRegistry: '{}.{}' is not an action name of the form "
                        "Type.Method",
                        owner, method));
    std::string name = fmt::format("{}.{}", owner, method);
    auto it = actions.find(name);
    if (it == actions.end()) it = actions.emplace(name, Action{}).first;
    Action& a = it->second;
    // The map already has its own copy of the key, so the string can be moved from here.
    a.name = std::move(name);
    // For "GamePlay.Retry" this is 8: owner() takes the first 8 characters and method() starts at
    // 9, past the dot.
    a.ownerLength = owner.size();
    a.type = &type;
    a.argument = argument;
    a.call = std::move(call);
}

// Calls Put directly because Add would come back here while the table is still empty.
Actions& All() {
    Actions& actions = CoreModuleState::Get().actions;
    if (actions.empty())
        Put(actions, "GameObject", "SetActive", typeid(GameObject), ActionArgumentKind::Bool,
            [](Object& target, const ActionArgument& argument) {
                // Neither cast checks the target, so the caller must pass a GameObject; std::get
                // throws if the argument does not hold a bool.
                static_cast<GameObject&>(target).SetActive(std::get<bool>(argument));
            });
    return actions;
}

}  // namespace

std::string_view DescribeArgumentKind(ActionArgumentKind kind) {
    switch (kind) {
        case ActionArgumentKind::None:
            return "no argument";
        case ActionArgumentKind::Int:
            return "an int";
        case ActionArgumentKind::Float:
            return "a float";
        case ActionArgumentKind::Bool:
            return "a bool";
        case ActionArgumentKind::String:
            return "a string";
    }
    return "an unknown argument";
}

void ActionRegistry::Add(std::string_view owner, std::string_view method,
                         const std::type_info& type, ActionArgumentKind argument,
                         std::function<void(Object&, const ActionArgument&)> call) {
    Put(All(), owner, method, type, argument, std::move(call));
}

// The map's transparent comparison lets a string_view be looked up without building a string.
const Action* ActionRegistry::Find(std::string_view name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : &it->second;
}

// Scans the whole table. The map is ordered by full name, and names of one owner share their
// prefix, so the methods come out sorted.
std::vector<std::string> ActionRegistry::MethodsOf(std::string_view owner) {
    std::vector<std::string> out;
    for (const auto& [name, action] : All())
        if (action.owner() == owner) out.emplace_back(action.method());
    return out;
}

}  // namespace engine
