#pragma once
// Percentage and distance formulas used by gameplay tuning code.
#include <glm/vec2.hpp>

namespace sdk {

class MathExtensions {
public:
    // percent / 100 * value in single precision, rounded down: OfValue(15, 7) == 1.
    static int OfValue(int percent, int value);
    static float OfValue(int percent, float value);

    static float DistanceFrom(glm::vec2 a, glm::vec2 b);
    static float GetDistance(float x1, float y1, float x2, float y2);
    static float GetDistance(float x1, float y1, float z1, float x2, float y2, float z2);
};

}  // namespace sdk
