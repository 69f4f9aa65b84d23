/*
 * Stateless vector helpers for directions in the plane and in space. Input too short to have a
 * direction gives a zero vector, a zero angle or the identity rotation, so callers get no NaN from
 * dividing by zero.
 */
#include "game/gameplay/GameplayMath.h"

#include <algorithm>
#include <cmath>

namespace game {

glm::vec2 NormalizedOrZero(glm::vec2 v) {
    const float length = glm::length(v);
    return length > kZeroDirectionLength ? v / length : glm::vec2(0.0f);
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kZeroDirectionLength ? v / length : glm::vec3(0.0f);
}

// Holds only for a unit n: v (1, -1) on n (0, 1) has dot -1 and gives (1, 1).
glm::vec2 Reflect(glm::vec2 v, glm::vec2 n) { return v - 2.0f * glm::dot(v, n) * n; }

float AngleBetweenDegrees(glm::vec2 a, glm::vec2 b) {
    // In double, so that very short or very long lines neither vanish nor overflow.
    const glm::dvec2 da(a), db(b);
    const double denominator = std::sqrt(glm::dot(da, da) * glm::dot(db, db));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN.
    const double cosine = std::clamp(glm::dot(da, db) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

float DirectionDegrees(glm::vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

glm::quat ZRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

glm::quat FromToRotation(glm::vec2 from, glm::vec2 to) {
    if (glm::dot(from, from) <= 0.0f || glm::dot(to, to) <= 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Cross and dot scale alike with both lengths, so neither needs normalising: (1, 0) to (0, 1)
    // gives atan2(1, 0), a quarter turn counterclockwise.
    const float signedAngle = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
    return glm::angleAxis(signedAngle, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace game
