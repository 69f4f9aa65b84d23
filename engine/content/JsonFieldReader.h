#pragma once
// Reads a component's authored fields from the JSON object of a template, through its VisitFields.
// Every problem is a ContentError in ContentJson's format, naming the file, the object path, the
// component and the field.
#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where references of a template point; returns an error text, empty on success.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual std::string Object(std::string_view path, Ref<GameObject>& out) = 0;
    virtual std::string ComponentOf(std::string_view path, const std::type_info& type, Ref<Component>& out) = 0;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // Failures name the file, the object's path in it and the component's type.
    JsonFieldReader(const nlohmann::json& fields, const std::string& file, const std::string& objectPath,
                    const std::string& component, ReferenceResolver& resolver);

    // "object 'A/B': component 'T'", the place failures name within the file.
    std::string Place() const;

    // Reads every field the component names, then fails on authored fields it does not name.
    void Read(Component& component);

    using FieldVisitor::Field;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, glm::vec2& value) override;
    void Field(std::string_view name, glm::vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void IntListField(std::string_view name, std::vector<int>& value) override;
    void FloatListField(std::string_view name, std::vector<float>& value) override;
    void Field(std::string_view name, std::vector<glm::vec2>& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Field(std::string_view name, Ref<GameObject>& value) override;
    void ObjectListField(std::string_view name, std::vector<Ref<GameObject>>& value) override;
    void ComponentField(std::string_view name, Ref<Component>& value, const std::type_info& type) override;
    void ComponentListField(std::string_view name, std::vector<Ref<Component>>& value,
                            const std::type_info& type) override;
    void AssetField(std::string_view name, std::shared_ptr<const void>& value, const AssetType& type) override;
    // Binds the listeners to this instance's objects; each problem names "field[index]".
    void EventField(std::string_view name, AuthoredEvent& value) override;

private:
    const nlohmann::json* Find(std::string_view name);
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    Ref<GameObject> ObjectRef(std::string_view field, const nlohmann::json& j);
    Ref<Component> ComponentRef(std::string_view field, const nlohmann::json& j, const std::type_info& type);
    template <class T, class Convert>
    void ReadValue(std::string_view name, T& value, Convert&& convert);

    const nlohmann::json& fields_;
    const std::string& file_;
    const std::string& objectPath_;
    const std::string& component_;
    ReferenceResolver& resolver_;
    std::vector<std::string_view> seen_;
};

}  // namespace engine
