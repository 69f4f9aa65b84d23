/*
 * Reads one stored value as a number, boolean or text. The Try readers convert from text but not
 * between numbers and booleans, while StringValue gives text for whatever is held, and Describe
 * falls back on it for numbers and booleans.
 */
#include "engine/standins/RemoteValue.h"

#include "engine/core/NumberText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

std::optional<double> RemoteValue::TryDouble() const {
    if (const double* d = std::get_if<double>(&data_)) return *d;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        if (const std::optional<double> v = ParseDouble(*s)) return *v;
    }
    return std::nullopt;
}

std::optional<bool> RemoteValue::TryBool() const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        // The match is exact: "True" or "1" reads as none.
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    return std::nullopt;
}

std::string RemoteValue::StringValue() const {
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? "true" : "false";
    if (const double* d = std::get_if<double>(&data_)) return fmt::format("{}", *d);
    return {};
}

std::string RemoteValue::Describe() const {
    if (IsEmpty()) return "nothing";
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        constexpr std::size_t kMax = 60;
        std::string shown = s->size() > kMax ? s->substr(0, kMax) : *s;
        // The cut counts bytes and may split a UTF-8 character; the replace handler substitutes
        // the broken part where the default would throw.
        std::string quoted = nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return s->size() > kMax ? quoted + "..." : quoted;
    }
    return StringValue();
}

}  // namespace engine
