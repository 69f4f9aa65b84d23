#pragma once
// Component types by authored name, so that templates can create them, and the casts that let a
// reference field of a base type accept a derived component.
//
// Nothing registers itself (a static library would drop self-registering globals): each engine
// module registers its own types in one explicit function (RegisterPhysicsComponents, ...), and
// the composition root calls them all through RegisterEngineComponents (engine/setup). Code
// above the engine registers its types the same way before loading content:
//     void RegisterGameComponents() { ComponentRegistry::Register<ThrowerController>("ThrowerController"); }
// A template naming a type that nobody registered fails to load, naming the file and the type.
#include "engine/core/ActionRegistry.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        Component* (*add)(GameObject&);  // through GameObject::AddComponent
    };

    // Registers a creatable type under a name; registering the same name again replaces it.
    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [](GameObject& go) -> Component* { return go.AddComponent<T>(); });
        RegisterReferenceType<T>();
    }
    // Lets reference fields of type T (an abstract base, say) accept any component derived from T.
    template <class T>
    static void RegisterReferenceType() {
        AddCast(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    }

    // Lets content call a method of a registered type T by "Name.method" (see AuthoredEvent.h):
    //     ComponentRegistry::RegisterAction<GamePlay>("Retry", &GamePlay::Retry);
    // The method (T's own or inherited) takes nothing or one int, float, bool or std::string, and
    // its result is dropped. Register T first.
    template <class T, class Method>
    static void RegisterAction(std::string_view method, Method fn) {
        ActionRegistry::Register<T>(RegisteredName(typeid(T)), method, fn);
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    // Whether a component can stand in a reference field of the given type.
    static bool IsA(Component& component, const std::type_info& type);
    static std::vector<std::string> Names();

private:
    // The name T was registered under; InvalidOperationError when it was not.
    static const std::string& RegisteredName(const std::type_info& type);
    static void Add(std::string name, const std::type_info& type, Component* (*add)(GameObject&));
    static void AddCast(const std::type_info& type, bool (*isA)(Component*));
};

}  // namespace engine
