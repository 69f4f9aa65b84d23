#pragma once
// Reads authored JSON content; every failure is a ContentError naming the file and the field.
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One value inside a content file, with the field path that leads to it ("map.order").
class ContentJson {
public:
    // Parses a whole file; a missing or malformed file is a ContentError naming it.
    static ContentJson Open(const std::filesystem::path& file);
    // Parses text that stands for the named file (tests and tools).
    static ContentJson Parse(std::string_view text, std::string fileName);

    const std::string& file() const { return *file_; }
    const std::string& field() const { return field_; }

    // A required member of an object.
    ContentJson operator[](std::string_view name) const;
    // A member that may be absent.
    std::optional<ContentJson> Optional(std::string_view name) const;
    // Fails on any member not in the list (a misspelt field must not pass silently).
    void AllowOnly(std::initializer_list<std::string_view> names) const;

    bool IsArray() const { return value_->is_array(); }
    std::size_t ArraySize() const;
    ContentJson Element(std::size_t index) const;

    std::int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    // An enumeration given by the name its EnumName(E) returns, for values 0 .. count-1.
    template <class E>
    E Enum(int count) const {
        const std::string text = String();
        for (int i = 0; i < count; ++i)
            if (EnumName(static_cast<E>(i)) == text) return static_cast<E>(i);
        Fail("unknown name '" + text + "'");
    }

    [[noreturn]] void Fail(std::string_view what) const;

private:
    ContentJson(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value,
                std::shared_ptr<const std::string> file, std::string field)
        : root_(std::move(root)), value_(value), file_(std::move(file)), field_(std::move(field)) {}
    void Expect(bool ok, std::string_view kind) const;

    std::shared_ptr<const nlohmann::json> root_;  // keeps value_ alive
    const nlohmann::json* value_;
    std::shared_ptr<const std::string> file_;
    std::string field_;
};

}  // namespace game
