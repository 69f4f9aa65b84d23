#pragma once
// The one description of a component's authored fields, shared by loading, instantiating and dumping.
// A component overrides Component::VisitFields and names each field once:
//     void VisitFields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }
#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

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

    template <class T>
    void Field(std::string_view name, Ref<T>& value) {
        Ref<Component> erased = value.Get();
        ComponentField(name, erased, typeid(T));
        value = Ref<T>(dynamic_cast<T*>(erased.Get()));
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
