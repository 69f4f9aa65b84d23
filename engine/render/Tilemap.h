#pragma once
// A grid of named tile assets on its object's transform, drawn cell by cell.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

// Integer cell bounds: min inclusive, size cells wide and high.
struct BoundsInt {
    glm::ivec2 min{0, 0};
    glm::ivec2 size{0, 0};
    glm::ivec2 max() const { return min + size; }  // exclusive
    bool Contains(glm::ivec2 c) const { return c.x >= min.x && c.y >= min.y && c.x < min.x + size.x && c.y < min.y + size.y; }
    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

class Tilemap final : public Renderer {
public:
    glm::vec2 cellSize{1.0f, 1.0f};
    Color color = Color::White();

    std::shared_ptr<const TileBase> GetTile(glm::ivec2 cell) const;
    bool HasTile(glm::ivec2 cell) const { return GetTile(cell) != nullptr; }
    // A null tile empties the cell.
    void SetTile(glm::ivec2 cell, std::shared_ptr<const TileBase> tile);
    // Puts `to` in every cell holding `from`; returns how many cells changed.
    int SwapTile(const TileBase* from, std::shared_ptr<const TileBase> to);
    void ClearAllTiles();
    int tileCount() const { return static_cast<int>(cells_.size()); }
    // Changes whenever the set of occupied cells (or the cell size) changes; a collider built from
    // the map compares it to know when to rebuild. Swapping one tile for another keeps it.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    // The smallest box holding every occupied cell; empty when the map is.
    BoundsInt cellBounds() const;
    // Occupied cells row by row from the bottom, left to right.
    void ForEachTile(const std::function<void(glm::ivec2, const TileBase&)>& fn) const;

    // World position of a cell's bottom left corner, of its centre, and the cell holding a point.
    glm::vec3 CellToWorld(glm::ivec2 cell) const;
    glm::vec3 GetCellCenterWorld(glm::ivec2 cell) const;
    glm::ivec2 WorldToCell(const glm::vec3& world) const;

    void Draw(DrawList& out, const RenderView& view) override;
    // Tiles are authored as "x y name" entries naming registered tile assets.
    void VisitFields(FieldVisitor& v) override;

private:
    using Key = std::pair<int, int>;  // (y, x): row-major from the bottom
    std::map<Key, std::shared_ptr<const TileBase>> cells_;
    std::uint64_t layoutVersion_ = 1;
};

}  // namespace engine
