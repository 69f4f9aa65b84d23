/*
 * Parses whole arguments into numbers, refusing partial matches, and steps through the argument
 * list. The bounded parsers build on the unbounded ones, and a failed read leaves the position
 * where it was.
 */
#include "engine/core/ArgReader.h"

#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<std::int64_t> ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12x" parses 12 but leaves the end
    // unreached and is refused below. Overflow comes back as an error code.
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<double> ParseFinite(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    // NaN has to be refused here: the range checks in the bounded overload compare false for it
    // and would let it through.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max) {
    const auto value = ParseWhole(text);
    // Both bounds are inclusive: with 1 to 10, "10" is accepted and "11" is not.
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseFinite(std::string_view text, double min, double max) {
    const auto value = ParseFinite(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

const std::string* ArgReader::Value(std::string& error) {
    const std::string* value = Value();
    // A failed Value() does not move the position, so Current() still names the option.
    if (!value) error = Current() + " needs a value";
    return value;
}

const std::string* ArgReader::Value() {
    if (at_ + 1 >= args_.size()) return nullptr;
    return &args_[++at_];
}

}  // namespace engine
