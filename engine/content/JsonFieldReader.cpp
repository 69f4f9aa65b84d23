/*
 * Sets a component's fields from a JSON object by acting as the visitor to which the component
 * presents them. Read calls VisitFields, which calls back into the field methods; these look up
 * the member, convert it and overwrite the value, or leave it as it was when the member is absent.
 * The names found are collected in seen_, and Read ends by refusing members that no field asked
 * for. Converters throw std::invalid_argument with a bare reason, which is turned into a
 * ContentError naming file, place and field. References go through the resolver, which reports
 * failure as a non-empty text.
 */
#include "engine/content/JsonFieldReader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ListenerReader.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

const char* KindOf(const json& j) { return j.type_name(); }

// Prefers the name content uses for the type and falls back to TypeName when the registry has no
// entry.
std::string ReadableType(const std::type_info& type) {
    if (const auto* entry = ComponentRegistry::Find(type)) return entry->name;
    return TypeName(type);
}

// Every authored number keeps the general bound; components check tighter ones themselves.
float AuthoredFloat(const json& j) {
    // The bound is inclusive: a number of exactly kMaxNumber passes, in either sign.
    const float v = ContentJson::ToFloat(j);
    if (std::abs(v) > limits::kMaxNumber)
        throw std::invalid_argument(fmt::format("{0} is beyond the bound of an authored number (-{1} to {1})", v, limits::kMaxNumber));
    return v;
}

// Applies the bound to x, y and z in turn, so the message names the first value outside it.
// Callers that want a vec2 pass 2 for both sizes and drop z.
glm::vec3 AuthoredVec(const json& j, int minSize, int maxSize) {
    const glm::vec3 v = ContentJson::ToVec(j, minSize, maxSize);
    for (int i = 0; i < 3; ++i)
        if (std::abs(v[i]) > limits::kMaxNumber)
            throw std::invalid_argument(
                fmt::format("{0} is beyond the bound of an authored number (-{1} to {1})", v[i], limits::kMaxNumber));
    return v;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, const std::string& file, const std::string& objectPath,
                                 const std::string& component, ReferenceResolver& resolver)
    : fields_(fields), file_(file), objectPath_(objectPath), component_(component), resolver_(resolver) {}

// Also used by BuildInactive, to name the same place for exceptions that are not a ContentError.
std::string JsonFieldReader::Place() const {
    return fmt::format("object '{}': component '{}'", objectPath_, component_);
}

void JsonFieldReader::Read(Component& component) {
    // Names left from an earlier Read would make unknown members of this component look known.
    seen_.clear();
    try {
        component.VisitFields(*this);
    } catch (const ContentError& e) {
        // A component's own check (an unknown tile name, say) still names the place.
        if (std::string_view(e.what()).starts_with(file_)) throw;
        // The field is left empty because the component's check does not tell which one it was.
        ContentJson::FailAt(file_, Place(), "", e.what());
    }
    // Find returns null for a value that is not an object, so the fields have kept their values
    // and there are no members to check.
    if (!fields_.is_object()) return;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        bool known = false;
        // This works only after VisitFields has filled seen_. With {"speed": 1, "sped": 2} and a
        // component that visits only 'speed', the loop fails on 'sped'.
        for (std::string_view s : seen_) known = known || s == it.key();
        if (!known) Fail(it.key(), "no such field");
    }
}

void JsonFieldReader::Fail(std::string_view field, std::string_view problem) const {
    ContentJson::FailAt(file_, Place(), field, problem);
}

// Returns null for an absent member, which callers take as "keep the current value". Finding a
// member also marks it as known, so a field method that bypassed this lookup would have its member
// refused at the end of Read.
const json* JsonFieldReader::Find(std::string_view name) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(std::string(name));
    if (it == fields_.end()) return nullptr;
    seen_.push_back(it.key());
    return &*it;
}

// The common path for fields that need no resolver. The conversion finishes before the assignment,
// so a failed one leaves the value unchanged. Only std::invalid_argument gets the field name here;
// other exceptions pass through to the caller.
template <class T, class Convert>
void JsonFieldReader::ReadValue(std::string_view name, T& value, Convert&& convert) {
    const json* j = Find(name);
    if (!j) return;
    try {
        value = convert(*j);
    } catch (const std::invalid_argument& e) {
        Fail(name, e.what());
    }
}

void JsonFieldReader::Field(std::string_view name, bool& value) { ReadValue(name, value, ContentJson::ToBool); }

void JsonFieldReader::Field(std::string_view name, int& value) { ReadValue(name, value, ContentJson::ToInt); }

void JsonFieldReader::Field(std::string_view name, float& value) { ReadValue(name, value, AuthoredFloat); }

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    ReadValue(name, value, ContentJson::ToString);
}

void JsonFieldReader::Field(std::string_view name, glm::vec2& value) {
    ReadValue(name, value, [](const json& j) { return glm::vec2(AuthoredVec(j, 2, 2)); });
}

void JsonFieldReader::Field(std::string_view name, glm::vec3& value) {
    // Accepts two or three numbers, while the vec2 overload insists on exactly two.
    ReadValue(name, value, [](const json& j) { return AuthoredVec(j, 2, 3); });
}

void JsonFieldReader::Field(std::string_view name, Color& value) { ReadValue(name, value, ContentJson::ToColor); }

namespace {

// Converts an array item by item and puts the zero-based index before an item's error. For [1, 2,
// "x"] read as floats the reason starts with 'item 2:', and ReadValue then adds the field name.
template <class T, class Convert>
std::vector<T> ToList(const json& j, Convert&& convert) {
    if (!j.is_array()) throw std::invalid_argument(fmt::format("expected an array, got {}", KindOf(j)));
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.push_back(convert(j[i]));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(fmt::format("item {}: {}", i, e.what()));
        }
    }
    return out;
}

}  // namespace

void JsonFieldReader::IntListField(std::string_view name, std::vector<int>& value) {
    ReadValue(name, value, [](const json& j) { return ToList<int>(j, ContentJson::ToInt); });
}

// Items go through AuthoredFloat, so they keep the same bound as a single number.
void JsonFieldReader::FloatListField(std::string_view name, std::vector<float>& value) {
    ReadValue(name, value, [](const json& j) { return ToList<float>(j, AuthoredFloat); });
}

void JsonFieldReader::Field(std::string_view name, std::vector<glm::vec2>& value) {
    ReadValue(name, value, [](const json& j) {
        return ToList<glm::vec2>(j, [](const json& e) { return glm::vec2(AuthoredVec(e, 2, 2)); });
    });
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    ReadValue(name, value, [](const json& j) {
        return ToList<std::string>(j, ContentJson::ToString);
    });
}

// An explicit null gives an empty reference and so clears a default, unlike an absent member,
// which keeps it.
Ref<GameObject> JsonFieldReader::ObjectRef(std::string_view field, const json& j) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(field, fmt::format("expected an object path or null, got {}", KindOf(j)));
    Ref<GameObject> out;
    // Reading the string by reference relies on the type check above, as get_ref throws on any
    // other type.
    if (std::string error = resolver_.Object(j.get_ref<const std::string&>(), out); !error.empty()) Fail(field, error);
    return out;
}

Ref<Component> JsonFieldReader::ComponentRef(std::string_view field, const json& j, const std::type_info& type) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(field, fmt::format("expected an object path or null, got {}", KindOf(j)));
    Ref<Component> out;
    const std::string& path = j.get_ref<const std::string&>();
    // The resolver does not say which type was wanted, so it is added here, giving for example
    // "object 'L/A' has no such component (wanted a Camera)".
    if (std::string error = resolver_.ComponentOf(path, type, out); !error.empty())
        Fail(field, fmt::format("{} (wanted a {})", error, ReadableType(type)));
    return out;
}

void JsonFieldReader::Field(std::string_view name, Ref<GameObject>& value) {
    if (const json* j = Find(name)) value = ObjectRef(name, *j);
}

void JsonFieldReader::ObjectListField(std::string_view name, std::vector<Ref<GameObject>>& value) {
    const json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, fmt::format("expected an array of object paths, got {}", KindOf(*j)));
    // An authored list replaces the default one instead of extending it, so [] empties it. A null
    // item stays in the list as an empty reference, keeping the positions of the others.
    value.clear();
    for (const json& e : *j) value.push_back(ObjectRef(name, e));
}

// FieldVisitor's template for Ref<T> passes the current reference in and casts the result back, so
// leaving the value untouched when the member is absent preserves it.
void JsonFieldReader::ComponentField(std::string_view name, Ref<Component>& value, const std::type_info& type) {
    if (const json* j = Find(name)) value = ComponentRef(name, *j, type);
}

void JsonFieldReader::ComponentListField(std::string_view name, std::vector<Ref<Component>>& value,
                                         const std::type_info& type) {
    const json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, fmt::format("expected an array of object paths, got {}", KindOf(*j)));
    value.clear();
    for (const json& e : *j) value.push_back(ComponentRef(name, e, type));
}

void JsonFieldReader::AssetField(std::string_view name, std::shared_ptr<const void>& value, const AssetType& type) {
    const json* j = Find(name);
    if (!j) return;
    if (j->is_null()) {
        // An explicit null drops an asset set as default.
        value = nullptr;
        return;
    }
    if (!j->is_string()) Fail(name, fmt::format("expected a resource path or null, got {}", KindOf(*j)));
    try {
        // A load error is caught here because this is the last point that knows the field; Read
        // could only add the object and component.
        value = type.load(j->get_ref<const std::string&>());
    } catch (const ContentError& e) {
        Fail(name, e.what());
    }
}

// Reads the listeners into a list of their own and hands it over only when all have succeeded, so
// a bad one leaves the event as it was. An empty array still hands over an empty list.
void JsonFieldReader::EventField(std::string_view name, AuthoredEvent& value) {
    const json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, fmt::format("expected an array of listeners, got {}", KindOf(*j)));
    std::vector<PersistentListener> listeners;
    listeners.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        try {
            listeners.push_back(ReadListener((*j)[i], resolver_));
        } catch (const std::invalid_argument& e) {
            // The index becomes part of the field path: a bad second listener of 'onClick' is
            // reported at 'onClick[1]'.
            Fail(fmt::format("{}[{}]", name, i), e.what());
        }
    }
    value.SetPersistentListeners(std::move(listeners));
}

}  // namespace engine
