#pragma once
// The small vector rules that aiming, flight and obstacles share, written once so that the
// prediction and the flight agree to the last bit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Below this length a direction counts as zero.
inline constexpr float kZeroDirectionLength = 0.00001f;

// The unit vector along v, or zero when v is shorter than kZeroDirectionLength.
glm::vec2 NormalizedOrZero(glm::vec2 v);
glm::vec3 NormalizedOrZero(const glm::vec3& v);

// v mirrored about a unit normal n: v - 2 (v . n) n.
glm::vec2 Reflect(glm::vec2 v, glm::vec2 n);

// The angle between two plane vectors in degrees, 0 when either has no length.
float AngleBetweenDegrees(glm::vec2 a, glm::vec2 b);

// The angle of a plane direction about z, in degrees (atan2).
float DirectionDegrees(glm::vec2 v);

// The rotation about the z axis by the given degrees.
glm::quat ZRotation(float degrees);

// The rotation that turns plane direction from onto plane direction to (about z); identity when
// either is zero.
glm::quat FromToRotation(glm::vec2 from, glm::vec2 to);

}  // namespace game
