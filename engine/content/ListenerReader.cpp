/*
 * Turns one authored listener into a PersistentListener. ReadListener checks the keys, then looks
 * up the action first, since the action found decides whether an argument is needed, of which
 * kind, and what the target object must carry. Problems found here are thrown as
 * std::invalid_argument, so the caller gets a complete listener or an exception.
 */
#include "engine/content/ListenerReader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentJson.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// The result refers into the registry and ReadListener keeps its address, so a registered action
// has to stay in place as long as listeners use it.
const Action& RequireAction(const json& j) {
    if (!j.is_string())
        throw std::invalid_argument(
            fmt::format("\"action\": expected \"Type.Method\", got {}", j.type_name()));
    const std::string& name = j.get_ref<const std::string&>();
    if (const Action* action = ActionRegistry::Find(name)) return *action;
    const std::string_view owner = std::string_view(name).substr(0, name.find('.'));
    // Without a dot, find gives npos and substr keeps the whole name, so equal sizes mean the dot
    // is missing: "GoLevel" fails here, while "LevelSelector.GoLevel" yields "LevelSelector" and
    // goes on.
    if (owner.size() == name.size())
        throw std::invalid_argument(
            fmt::format("no action \"{}\" (an action is named \"Type.Method\")", name));
    const std::vector<std::string> known = ActionRegistry::MethodsOf(owner);
    if (!known.empty())
        throw std::invalid_argument(
            fmt::format("no action \"{}\" (known: {})", name, fmt::join(known, ", ")));
    if (ComponentRegistry::Find(owner))
        throw std::invalid_argument(
            fmt::format("no action \"{}\" ({} registers no actions)", name, owner));
    throw std::invalid_argument(
        fmt::format("no action \"{}\" (no component type \"{}\")", name, owner));
}

// `j` is null only when the key is absent. An authored JSON null still counts as given, so it is
// refused by an action without an argument and goes through conversion for the others.
ActionArgument ReadArgument(const json* j, const Action& action) {
    if (action.argument == ActionArgumentKind::None) {
        if (j)
            throw std::invalid_argument(
                fmt::format("action \"{}\" takes no \"argument\"", action.name));
        return {};
    }
    if (!j)
        throw std::invalid_argument(fmt::format("action \"{}\" needs {} \"argument\"", action.name,
                                                DescribeArgumentKind(action.argument)));
    // The conversions don't know which action they serve, so their errors are caught and thrown
    // again with its name.
    try {
        switch (action.argument) {
            case ActionArgumentKind::Int:
                return ContentJson::ToInt(*j);
            case ActionArgumentKind::Float:
                return ContentJson::ToFloat(*j);
            case ActionArgumentKind::Bool:
                return ContentJson::ToBool(*j);
            case ActionArgumentKind::String:
                return ContentJson::ToString(*j);
            case ActionArgumentKind::None:
                break;
        }
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(
            fmt::format("\"argument\" of \"{}\": {}", action.name, e.what()));
    }
    return {};
}

Ref<Object> BindTarget(const json& j, const Action& action, ReferenceResolver& resolver) {
    // The action and argument were checked before this, so a mistyped action fails even when the
    // target is null.
    if (j.is_null()) return {};
    if (!j.is_string())
        throw std::invalid_argument(
            fmt::format("\"target\": expected an object path or null, got {}", j.type_name()));
    const std::string& path = j.get_ref<const std::string&>();
    Ref<GameObject> object;
    if (std::string error = resolver.Object(path, object); !error.empty())
        throw std::invalid_argument(fmt::format("\"target\": {}", error));
    // The object's own actions bind to the object itself. This has to come before the loop, which
    // looks at components only.
    if (*action.type == typeid(GameObject)) return Ref<Object>(object.Get());
    // With several matching components on the object, the first in its component order is bound.
    for (Component* c : object->components())
        if (ComponentRegistry::IsA(*c, *action.type)) return Ref<Object>(c);
    throw std::invalid_argument(
        fmt::format("\"target\": object '{}' has no {} component for action \"{}\"", path,
                    action.owner(), action.name));
}

}  // namespace

PersistentListener ReadListener(const json& j, ReferenceResolver& resolver) {
    if (!j.is_object())
        throw std::invalid_argument(fmt::format(
            "expected a listener {{\"target\": path, \"action\": \"Type.Method\"}}, got {}",
            j.type_name()));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "action" && it.key() != "argument")
            throw std::invalid_argument(fmt::format(
                "no such key '{}' (a listener has \"target\", \"action\" and \"argument\")",
                it.key()));
    auto action = j.find("action");
    if (action == j.end()) throw std::invalid_argument("a listener needs an \"action\"");
    auto target = j.find("target");
    if (target == j.end())
        throw std::invalid_argument(
            "a listener needs a \"target\" (an object path, \".\" for the root)");
    // A missing argument is no error yet; ReadArgument decides once the action is known.
    auto argument = j.find("argument");

    PersistentListener out;
    out.action = &RequireAction(*action);
    out.argument = ReadArgument(argument == j.end() ? nullptr : &*argument, *out.action);
    out.target = BindTarget(*target, *out.action, resolver);
    return out;
}

}  // namespace engine
