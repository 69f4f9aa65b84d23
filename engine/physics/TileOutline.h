#pragma once
// Merges the solid cells of a grid into closed outlines, so that a wall of tiles has no seams.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Outlines in cell units (cell (x, y) spans [x, x+1] x [y, y+1]), each with the solid on its left:
// outer boundaries run counter-clockwise, holes clockwise. Straight runs are one segment. Cells that
// touch only at a corner get separate outlines.
std::vector<std::vector<glm::ivec2>> TraceTileOutlines(const std::vector<glm::ivec2>& solidCells);

}  // namespace engine
