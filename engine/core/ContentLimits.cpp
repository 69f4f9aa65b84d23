/*
 * Rejects authored numbers outside their inclusive bounds by throwing a ContentError that names
 * the field.
 */
#include "engine/core/ContentLimits.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace engine::limits {

void RequireRange(std::string_view field, float value, float lo, float hi) {
    // NaN fails both comparisons and so reaches the throw; a value equal to lo or hi passes.
    if (value >= lo && value <= hi) return;
    throw ContentError(fmt::format("field '{}': {} is not in {}..{}", field, value, lo, hi));
}

void RequireDuration(std::string_view field, float seconds) {
    RequireRange(field, seconds, kMinDuration, kMaxDuration);
}

void RequireLength(std::string_view field, float length) { RequireRange(field, length, kMinLength, kMaxLength); }

}  // namespace engine::limits
