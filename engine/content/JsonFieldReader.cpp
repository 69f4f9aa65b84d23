#include "engine/content/JsonFieldReader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ListenerReader.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

const char* KindOf(const json& j) { return j.type_name(); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ReadableType(const std::type_info& type) {
    if (const auto* entry = ComponentRegistry::Find(type)) return entry->name;
    return TypeName(type);
}

}  // namespace

std::string ContentPlace::Describe() const {
    std::string out = fmt::format("{}: object '{}'", file, objectPath);
    if (!component.empty()) out += fmt::format(": component '{}'", component);
    return out;
}

JsonFieldReader::JsonFieldReader(const json& fields, ContentPlace place, ReferenceResolver& resolver)
    : fields_(fields), place_(place), resolver_(resolver) {}

void JsonFieldReader::Read(Component& component) {
    seen_.clear();
    try {
        component.VisitFields(*this);
    } catch (const ContentError& e) {
        // A component's own check (an unknown tile name, say) still names the place.
        if (std::string_view(e.what()).starts_with(place_.file)) throw;
        throw ContentError(fmt::format("{}: {}", place_.Describe(), e.what()));
    }
    if (!fields_.is_object()) return;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        bool known = false;
        for (std::string_view s : seen_) known = known || s == it.key();
        if (!known) Fail(it.key(), "no such field");
    }
}

void JsonFieldReader::Fail(std::string_view field, std::string_view problem) const {
    throw ContentError(fmt::format("{}: field '{}': {}", place_.Describe(), field, problem));
}

const json* JsonFieldReader::Find(std::string_view name) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(std::string(name));
    if (it == fields_.end()) return nullptr;
    seen_.push_back(it.key());
    return &*it;
}

float JsonFieldReader::ToFloat(const json& j) {
    if (!j.is_number()) throw std::invalid_argument(fmt::format("expected a number, got {}", KindOf(j)));
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw std::invalid_argument("number out of range");
    return static_cast<float>(d);
}

int JsonFieldReader::ToInt(const json& j) {
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw std::invalid_argument("integer out of range");
        return static_cast<int>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw std::invalid_argument("integer out of range");
        return static_cast<int>(v);
    }
    throw std::invalid_argument(fmt::format("expected an integer, got {}", KindOf(j)));
}

glm::vec3 JsonFieldReader::ToVec(const json& j, int minSize, int maxSize) {
    const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n < minSize || n > maxSize) {
        throw std::invalid_argument(minSize == maxSize
                                        ? fmt::format("expected an array of {} numbers", minSize)
                                        : fmt::format("expected an array of {} to {} numbers", minSize, maxSize));
    }
    glm::vec3 v(0.0f);
    for (int i = 0; i < n; ++i) v[i] = ToFloat(j[static_cast<std::size_t>(i)]);
    return v;
}

Color JsonFieldReader::ToColor(const json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = ok && hi >= 0 && lo >= 0;
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n != 3 && n != 4) throw std::invalid_argument("expected a colour [r, g, b] or [r, g, b, a]");
    Color c;
    c.r = ToFloat(j[0]);
    c.g = ToFloat(j[1]);
    c.b = ToFloat(j[2]);
    c.a = n == 4 ? ToFloat(j[3]) : 1.0f;
    return c;
}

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

void JsonFieldReader::Field(std::string_view name, bool& value) {
    ReadValue(name, value, [](const json& j) {
        if (!j.is_boolean()) throw std::invalid_argument(fmt::format("expected true or false, got {}", KindOf(j)));
        return j.get<bool>();
    });
}

void JsonFieldReader::Field(std::string_view name, int& value) { ReadValue(name, value, ToInt); }

void JsonFieldReader::Field(std::string_view name, float& value) { ReadValue(name, value, ToFloat); }

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    ReadValue(name, value, [](const json& j) {
        if (!j.is_string()) throw std::invalid_argument(fmt::format("expected a string, got {}", KindOf(j)));
        return j.get<std::string>();
    });
}

void JsonFieldReader::Field(std::string_view name, glm::vec2& value) {
    ReadValue(name, value, [](const json& j) { return glm::vec2(ToVec(j, 2, 2)); });
}

void JsonFieldReader::Field(std::string_view name, glm::vec3& value) {
    ReadValue(name, value, [](const json& j) { return ToVec(j, 2, 3); });
}

void JsonFieldReader::Field(std::string_view name, Color& value) { ReadValue(name, value, ToColor); }

namespace {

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
    ReadValue(name, value, [](const json& j) { return ToList<int>(j, ToInt); });
}

void JsonFieldReader::FloatListField(std::string_view name, std::vector<float>& value) {
    ReadValue(name, value, [](const json& j) { return ToList<float>(j, ToFloat); });
}

void JsonFieldReader::Field(std::string_view name, std::vector<glm::vec2>& value) {
    ReadValue(name, value, [](const json& j) {
        return ToList<glm::vec2>(j, [](const json& e) { return glm::vec2(ToVec(e, 2, 2)); });
    });
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    ReadValue(name, value, [](const json& j) {
        return ToList<std::string>(j, [](const json& e) {
            if (!e.is_string()) throw std::invalid_argument(fmt::format("expected a string, got {}", KindOf(e)));
            return e.get<std::string>();
        });
    });
}

Ref<GameObject> JsonFieldReader::ObjectRef(std::string_view field, const json& j) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(field, fmt::format("expected an object path or null, got {}", KindOf(j)));
    Ref<GameObject> out;
    if (std::string error = resolver_.Object(j.get_ref<const std::string&>(), out); !error.empty()) Fail(field, error);
    return out;
}

Ref<Component> JsonFieldReader::ComponentRef(std::string_view field, const json& j, const std::type_info& type) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(field, fmt::format("expected an object path or null, got {}", KindOf(j)));
    Ref<Component> out;
    const std::string& path = j.get_ref<const std::string&>();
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
    value.clear();
    for (const json& e : *j) value.push_back(ObjectRef(name, e));
}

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
        value = nullptr;
        return;
    }
    if (!j->is_string()) Fail(name, fmt::format("expected a resource path or null, got {}", KindOf(*j)));
    try {
        value = type.load(j->get_ref<const std::string&>());
    } catch (const ContentError& e) {
        Fail(name, e.what());
    }
}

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
            Fail(fmt::format("{}[{}]", name, i), e.what());
        }
    }
    value.SetPersistentListeners(std::move(listeners));
}

}  // namespace engine
