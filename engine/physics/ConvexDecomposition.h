#pragma once
// Splits a simple polygon into convex counter-clockwise pieces of at most a given number of points.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Degenerate input (fewer than three distinct points, no area) gives no pieces.
std::vector<std::vector<glm::vec2>> DecomposeConvex(std::vector<glm::vec2> polygon, std::size_t maxPoints);

}  // namespace engine
