#pragma once
// A collider over the solid cells of a grid, merged into outlines like one composite shape, so that
// a bounce off a wall of many tiles gets the same normal as off a single box.
//
// The cells come from whoever knows the grid (a tile map, a level tool) as plain coordinates: cell
// (x, y) covers [x, x+1] * cellSize by [y, y+1] * cellSize in the object's local space, plus offset.
// The outlines are solid from outside only: a ray or a body that starts inside the cells passes out
// freely, as from inside a polygon.
#include "engine/physics/Collider2D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class TilemapCollider2D : public Collider2D {
public:
    void SetCells(std::vector<glm::ivec2> solidCells, glm::vec2 cellSize = glm::vec2(1.0f));
    const std::vector<glm::ivec2>& cells() const { return cells_; }
    glm::vec2 cellSize() const { return cellSize_; }

    void VisitFields(FieldVisitor& v) override;
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    std::vector<glm::ivec2> cells_;
    glm::vec2 cellSize_{1.0f};
};

}  // namespace engine
