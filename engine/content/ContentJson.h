#pragma once
// The one way authored JSON is read: a value inside a content file with the file, the place and
// the field path that lead to it, so that every failure is a ContentError in one format:
//     <file>: [<place>: ]field '<field path>': <problem>
// for example "Map/M1.json: field 'map.order': expected an integer, got string" or
// "Level.json: object 'L/A': component 'Mover': field 'speed': expected a number, got string".
#include "engine/core/Color.h"
#include "engine/core/Errors.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ContentJson {
public:
    // Values nested deeper than this are refused while parsing (later copies of a value recurse).
    static constexpr int kMaxDepth = 128;

    // Parses a whole file; a missing, unreadable or malformed file is a ContentError naming it.
    static ContentJson Open(const std::filesystem::path& file);
    // Parses text that stands for the named file (tests, tools, loaders that read the file).
    static ContentJson Parse(std::string_view text, std::string fileName);

    const std::string& file() const { return source_->file; }
    const std::string& place() const { return place_; }
    const std::string& field() const { return field_; }
    const nlohmann::json& raw() const { return *value_; }
    // "<file>" or "<file>: <place>": where this value sits, for messages about it as a whole.
    std::string Where() const;

    // The same value, named in messages by a place of its own ("object 'L/A'") with the field
    // path starting again below it.
    ContentJson Within(std::string place) const;

    // A required member of an object.
    ContentJson operator[](std::string_view name) const;
    // A member that may be absent.
    std::optional<ContentJson> Optional(std::string_view name) const;
    // Fails on any member not in the list (a misspelt field must not pass silently).
    void AllowOnly(std::initializer_list<std::string_view> names) const;
    // The members of an object in file order, each with its field path.
    std::vector<std::pair<std::string, ContentJson>> Members() const;
    // The value at a member name without checking that it exists; for naming it in a failure.
    ContentJson Member(std::string_view name) const;

    bool IsNull() const { return value_->is_null(); }
    bool IsArray() const { return value_->is_array(); }
    bool IsObject() const { return value_->is_object(); }
    std::size_t ArraySize() const;
    ContentJson Element(std::size_t index) const;

    std::int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    glm::vec3 Vec(int minSize, int maxSize) const;
    engine::Color Rgba() const;
    // An enumeration given by the name its EnumName(E) returns, for values 0 .. count-1.
    template <class E>
    E Enum(int count) const {
        const std::string text = String();
        for (int i = 0; i < count; ++i)
            if (EnumName(static_cast<E>(i)) == text) return static_cast<E>(i);
        Fail("unknown name '" + text + "'");
    }

    [[noreturn]] void Fail(std::string_view problem) const;

    // The conversions behind the readers above, shared with code that walks raw JSON (the field
    // reader of templates, the skeleton parser); they throw std::invalid_argument with a reason.
    static std::int32_t ToInt(const nlohmann::json& j);
    static float ToFloat(const nlohmann::json& j);
    static bool ToBool(const nlohmann::json& j);
    static std::string ToString(const nlohmann::json& j);
    static glm::vec3 ToVec(const nlohmann::json& j, int minSize, int maxSize);
    static engine::Color ToColor(const nlohmann::json& j);
    // The failure of a problem at a field below a place, in the one format.
    [[noreturn]] static void FailAt(std::string_view file, std::string_view place, std::string_view field,
                                    std::string_view problem);

private:
    struct Source {
        std::string file;
        nlohmann::json root;
    };
    ContentJson(std::shared_ptr<const Source> source, const nlohmann::json* value, std::string place,
                std::string field)
        : source_(std::move(source)), value_(value), place_(std::move(place)), field_(std::move(field)) {}
    void Expect(bool ok, std::string_view kind) const;
    std::string Path(std::string_view name) const;
    template <class Fn>
    auto Convert(Fn&& fn) const;

    std::shared_ptr<const Source> source_;  // keeps value_ alive
    const nlohmann::json* value_;
    std::string place_;
    std::string field_;
};

}  // namespace engine
