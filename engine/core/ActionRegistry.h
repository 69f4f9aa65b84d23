#pragma once
// Methods that content may call by name ("GamePlay.Retry"): each component type registers its own,
// next to its component registration (ComponentRegistry::RegisterAction), and authored events
// (AuthoredEvent.h) call them on the objects their listeners name.
//
// An action takes no argument or one int, float, bool or string that the listener authors.
// GameObject's own actions are always there: "GameObject.SetActive" (bool).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Object;

// The authored argument of a listener; the alternatives are in ActionArgumentKind order.
using ActionArgument = std::variant<std::monostate, int, float, bool, std::string>;
enum class ActionArgumentKind { None, Int, Float, Bool, String };
std::string_view DescribeArgumentKind(ActionArgumentKind kind);  // "no argument", "an int", ...

struct Action {
    std::string name;                      // "GamePlay.Retry"
    std::size_t ownerLength = 0;           // of "GamePlay"
    const std::type_info* type = nullptr;  // the target's type: a component type, or GameObject
    ActionArgumentKind argument = ActionArgumentKind::None;
    // The target is an object of `type`; the argument holds the alternative `argument` names.
    std::function<void(Object& target, const ActionArgument& argument)> call;

    std::string_view owner() const { return std::string_view(name).substr(0, ownerLength); }
    std::string_view method() const { return std::string_view(name).substr(ownerLength + 1); }
};

class ActionRegistry {
public:
    // Registers owner.method for objects of type T (the method may be one T inherits); registering
    // the same name again replaces it. InvalidOperationError when a name is empty or the method
    // name holds a '.'.
    template <class T, class B, class R>
    requires std::is_base_of_v<B, T>
    static void Register(std::string_view owner, std::string_view method, R (B::*fn)()) {
        Add(owner, method, typeid(T), ActionArgumentKind::None,
            [fn](Object& target, const ActionArgument&) { (static_cast<T&>(target).*fn)(); });
    }
    template <class T, class B, class R, class A>
    requires std::is_base_of_v<B, T>
    static void Register(std::string_view owner, std::string_view method, R (B::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<Plain, int> || std::is_same_v<Plain, float> ||
                          std::is_same_v<Plain, bool> || std::is_same_v<Plain, std::string>,
                      "an action's argument is an int, float, bool or std::string");
        Add(owner, method, typeid(T), KindOf<Plain>(),
            [fn](Object& target, const ActionArgument& argument) {
                (static_cast<T&>(target).*fn)(std::get<Plain>(argument));
            });
    }

    // The action of a full name ("GamePlay.Retry"); null when there is none.
    static const Action* Find(std::string_view name);
    // Method names registered for an owner type name, sorted; empty when it has none.
    static std::vector<std::string> MethodsOf(std::string_view owner);

private:
    template <class Plain>
    static constexpr ActionArgumentKind KindOf() {
        if constexpr (std::is_same_v<Plain, int>)
            return ActionArgumentKind::Int;
        else if constexpr (std::is_same_v<Plain, float>)
            return ActionArgumentKind::Float;
        else if constexpr (std::is_same_v<Plain, bool>)
            return ActionArgumentKind::Bool;
        else
            return ActionArgumentKind::String;
    }
    static void Add(std::string_view owner, std::string_view method, const std::type_info& type,
                    ActionArgumentKind argument,
                    std::function<void(Object&, const ActionArgument&)> call);
};

}  // namespace engine
