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

#include <cstdint>
#include <vector>

namespace engine {

class Tilemap;

// With `useTilemap` on (the default) and a Tilemap on the same object, every occupied cell of the
// map is solid: the cells follow the map when it is enabled and before each physics step in which
// the map's layout changed (re-tiling a theme swaps tiles and keeps the outline).
class TilemapCollider2D : public Collider2D {
public:
    bool useTilemap = true;

    void SetCells(std::vector<glm::ivec2> solidCells, glm::vec2 cellSize = glm::vec2(1.0f));
    // Takes the occupied cells and the cell size of a tile map now.
    void SyncFromTilemap(const Tilemap& map);
    const std::vector<glm::ivec2>& cells() const { return cells_; }
    glm::vec2 cellSize() const { return cellSize_; }

    void VisitFields(FieldVisitor& v) override;
    void BuildGeometry(ColliderGeometry& out) const override;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void FollowTilemap();
    std::vector<glm::ivec2> cells_;
    std::uint64_t syncedLayout_ = 0;
    glm::vec2 cellSize_{1.0f};
};

}  // namespace engine
