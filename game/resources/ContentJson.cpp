/*
 * Walks a parsed JSON document through small value objects. Parse builds the tree and returns its
 * root; operator[], Optional and Element return a view that shares the tree and the file name and
 * extends the field path, so a view may outlive the one it came from. The typed readers check the
 * JSON type before converting, and a mismatch becomes a ContentError that carries the path.
 */
#include "game/resources/ContentJson.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace game {

ContentJson ContentJson::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(fmt::format("{}: cannot read the file", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ContentJson ContentJson::Parse(std::string_view text, std::string fileName) {
    auto file = std::make_shared<const std::string>(std::move(fileName));
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw engine::ContentError(fmt::format("{}: not valid JSON ({})", *file, e.what()));
    }
    auto root = std::make_shared<const nlohmann::json>(std::move(parsed));
    // The pointer is taken before root is moved, since function arguments are evaluated in no
    // fixed order. Moving the shared_ptr leaves the tree where it is, so the pointer stays valid.
    const nlohmann::json* value = root.get();
    return ContentJson(std::move(root), value, std::move(file), "");
}

void ContentJson::Fail(std::string_view what) const {
    if (field_.empty()) throw engine::ContentError(fmt::format("{}: {}", *file_, what));
    throw engine::ContentError(fmt::format("{}: field '{}': {}", *file_, field_, what));
}

void ContentJson::Expect(bool ok, std::string_view kind) const {
    if (!ok) Fail(fmt::format("expected {}, found {}", kind, value_->type_name()));
}

ContentJson ContentJson::operator[](std::string_view name) const {
    if (auto member = Optional(name)) return *member;
    // Fail would name the parent object, so the message is built here with the absent member's own
    // path, such as "map.order" when field_ is "map".
    const std::string path = field_.empty() ? std::string(name) : field_ + "." + std::string(name);
    throw engine::ContentError(fmt::format("{}: field '{}' is missing", *file_, path));
}

std::optional<ContentJson> ContentJson::Optional(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    auto found = value_->find(name);
    // A member set to null counts as present: it is returned, and a typed read of it then fails.
    if (found == value_->end()) return std::nullopt;
    std::string path = field_.empty() ? std::string(name) : field_ + "." + std::string(name);
    return ContentJson(root_, &*found, file_, std::move(path));
}

void ContentJson::AllowOnly(std::initializer_list<std::string_view> names) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [key, value] : value_->items()) {
        bool known = false;
        for (std::string_view name : names) known = known || key == name;
        if (!known) {
            const std::string path = field_.empty() ? key : field_ + "." + key;
            throw engine::ContentError(fmt::format("{}: field '{}' is not a known field", *file_, path));
        }
    }
}

std::size_t ContentJson::ArraySize() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

ContentJson ContentJson::Element(std::size_t index) const {
    Expect(value_->is_array(), "an array");
    if (index >= value_->size()) Fail(fmt::format("no element {}", index));
    // Index 2 of "levels" gets the path "levels[2]"; in a root array, where field_ is empty, it is
    // "[2]".
    return ContentJson(root_, &(*value_)[index], file_, fmt::format("{}[{}]", field_, index));
}

std::int32_t ContentJson::Int() const {
    if (value_->is_number_integer()) {
        const auto v = value_->get<std::int64_t>();
        // The range is checked at 64 bits because the cast alone would turn 2147483648 into a
        // negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            Fail(fmt::format("{} does not fit a 32-bit integer", v));
        return static_cast<std::int32_t>(v);
    }
    if (value_->is_number_unsigned()) Fail(fmt::format("{} does not fit a 32-bit integer", value_->get<std::uint64_t>()));
    Expect(false, "an integer");
    return 0;
}

float ContentJson::Float() const {
    Expect(value_->is_number(), "a number");
    const double v = value_->get<double>();
    // Integers are accepted too. 1e39 is a finite double but above the largest float, about
    // 3.4e38, so it is refused before the cast.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) Fail("number out of range");
    return static_cast<float>(v);
}

bool ContentJson::Bool() const {
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

std::string ContentJson::String() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

}  // namespace game
