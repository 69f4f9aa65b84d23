/*
 * Turns a command's text arguments into bounded numbers, or throws a SimError that names the
 * command, the argument, its range and the offending token, shortened by Quote.
 */
#include "SimArgs.h"

#include <fmt/format.h>

namespace brimlo {

std::string Quote(std::string_view token) {
    constexpr std::size_t kShown = 40;
    if (token.size() <= kShown) return fmt::format("'{}'", token);
    return fmt::format("'{}...' ({} bytes)", token.substr(0, kShown), token.size());
}

std::int64_t SimArgs::Whole(std::size_t i, std::string_view name, std::int64_t min, std::int64_t max) const {
    // An index past the tokens throws std::out_of_range here, not SimError, so handlers rely on
    // the argument count having been checked before they run.
    const std::string& token = Word(i);
    const auto value = ParseWhole(token, min, max);
    if (!value)
        throw SimError(fmt::format("{}: {} must be a whole number from {} to {}, not {}", command_, name, min, max,
                                   Quote(token)));
    return *value;
}

double SimArgs::Number(std::size_t i, std::string_view name, double min, double max) const {
    const std::string& token = Word(i);
    const auto value = ParseFinite(token, min, max);
    if (!value)
        throw SimError(fmt::format("{}: {} must be a finite number from {} to {}, not {}", command_, name, min, max,
                                   Quote(token)));
    return *value;
}

}  // namespace brimlo
