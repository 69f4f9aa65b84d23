#include "SimArgs.h"

#include "engine/core/NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace brimlo {

std::optional<std::int64_t> ParseWhole(std::string_view token) {
    std::int64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [at, ec] = std::from_chars(token.data(), end, value);
    if (token.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<double> ParseFinite(std::string_view token) {
    const std::optional<double> value = engine::ParseDouble(token);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string Quote(std::string_view token) {
    constexpr std::size_t kShown = 40;
    if (token.size() <= kShown) return fmt::format("'{}'", token);
    return fmt::format("'{}...' ({} bytes)", token.substr(0, kShown), token.size());
}

std::int64_t SimArgs::Whole(std::size_t i, std::string_view name, std::int64_t min, std::int64_t max) const {
    const std::string& token = Word(i);
    const auto value = ParseWhole(token);
    if (!value || *value < min || *value > max)
        throw SimError(fmt::format("{}: {} must be a whole number from {} to {}, not {}", command_, name, min, max,
                                   Quote(token)));
    return *value;
}

double SimArgs::Number(std::size_t i, std::string_view name, double min, double max) const {
    const std::string& token = Word(i);
    const auto value = ParseFinite(token);
    if (!value || *value < min || *value > max)
        throw SimError(fmt::format("{}: {} must be a finite number from {} to {}, not {}", command_, name, min, max,
                                   Quote(token)));
    return *value;
}

}  // namespace brimlo
