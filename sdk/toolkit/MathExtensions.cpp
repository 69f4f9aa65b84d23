/*
 * Computes percentages of a value and straight-line distances in two and three dimensions, all in
 * single precision and without state.
 */
#include "sdk/toolkit/MathExtensions.h"

#include <cmath>

namespace sdk {

int MathExtensions::OfValue(int percent, int value) {
    // Kept in float on purpose: callers rely on the single-precision result (0.15f * 7 rounds down).
    const float result = static_cast<float>(percent) / 100.0f * static_cast<float>(value);
    // The cast alone would cut towards zero; floor makes negative results round down as well. For
    // -50 percent of 1, the product is -0.5 and the result is -1, not 0.
    return static_cast<int>(std::floor(result));
}

float MathExtensions::OfValue(int percent, float value) {
    return static_cast<float>(percent) / 100.0f * value;
}

float MathExtensions::DistanceFrom(glm::vec2 a, glm::vec2 b) {
    // Forwards to the coordinate version, so both give identical results.
    return GetDistance(a.x, a.y, b.x, b.y);
}

float MathExtensions::GetDistance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

float MathExtensions::GetDistance(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float dz = z1 - z2;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace sdk
