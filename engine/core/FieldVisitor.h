#pragma once
// The one description of a component's authored fields, shared by loading, instantiating and dumping.
// A component overrides Component::VisitFields and names each field once:
//     void VisitFields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }
// Besides the plain types below it may name references to objects and components of the same
// template (Ref<GameObject>, Ref<T>, and lists of them), enumerations (as integers) and assets
// loaded by resource path (std::shared_ptr<const T> for any T that Resources has a loader for, such
// as an object template or a text asset; see engine/core/Resources.h).
// Events that content binds to actions are AuthoredEvent fields (engine/core/AuthoredEvent.h).
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class AuthoredEvent;
class Component;
class GameObject;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, glm::vec2& value) = 0;
    virtual void Field(std::string_view name, glm::vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, std::vector<glm::vec2>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    // A reference to another object of the same template (or scene).
    virtual void Field(std::string_view name, Ref<GameObject>& value) = 0;
    // A reference to a component of the given type on another object of the same template.
    virtual void ComponentField(std::string_view name, Ref<Component>& value, const std::type_info& type) = 0;

    // Later additions. They have their own names, and default to doing nothing, so that
    // visitors written for one purpose (a test that sets a few fields, say) need not name them;
    // the loader and the dumper do.
    virtual void IntListField(std::string_view /*name*/, std::vector<int>& /*value*/) {}
    virtual void FloatListField(std::string_view /*name*/, std::vector<float>& /*value*/) {}
    virtual void ObjectListField(std::string_view /*name*/, std::vector<Ref<GameObject>>& /*value*/) {}
    virtual void ComponentListField(std::string_view /*name*/, std::vector<Ref<Component>>& /*value*/,
                                    const std::type_info& /*type*/) {}
    // An asset by resource path; null when not set.
    virtual void AssetField(std::string_view /*name*/, std::shared_ptr<const void>& /*value*/,
                            const AssetType& /*type*/) {}
    // An event's persistent listeners (see engine/core/AuthoredEvent.h).
    virtual void EventField(std::string_view /*name*/, AuthoredEvent& /*value*/) {}

    void Field(std::string_view name, std::vector<int>& value) { IntListField(name, value); }
    void Field(std::string_view name, std::vector<float>& value) { FloatListField(name, value); }
    void Field(std::string_view name, std::vector<Ref<GameObject>>& value) { ObjectListField(name, value); }
    void Field(std::string_view name, AuthoredEvent& value) { EventField(name, value); }
    template <class T>
        requires std::is_base_of_v<Component, T>
    void Field(std::string_view name, Ref<T>& value) {
        Ref<Component> erased = value.Get();
        ComponentField(name, erased, typeid(T));
        value = Ref<T>(dynamic_cast<T*>(erased.Get()));
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    void Field(std::string_view name, std::vector<Ref<T>>& value) {
        std::vector<Ref<Component>> erased;
        erased.reserve(value.size());
        for (const Ref<T>& r : value) erased.emplace_back(r.Get());
        ComponentListField(name, erased, typeid(T));
        value.clear();
        for (const Ref<Component>& r : erased) value.emplace_back(dynamic_cast<T*>(r.Get()));
    }
    template <class T>
    void Field(std::string_view name, std::shared_ptr<const T>& value) {
        std::shared_ptr<const void> erased = value;
        AssetField(name, erased, AssetTypeOf<T>());
        value = std::static_pointer_cast<const T>(erased);
    }
    // Enumerations travel as their integer value.
    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }
};

}  // namespace engine
