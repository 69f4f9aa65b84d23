/*
 * Stores the solid cells and turns them into scaled outline loops when geometry is built. Cells
 * enter through SetCells, which marks the geometry dirty, either straight from a caller or copied
 * from a Tilemap on the same object. The layout version of the last copy is remembered, so the
 * check on enable and in each FixedUpdate copies the map only when that version differs.
 */
#include "engine/physics/TilemapCollider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TileOutline.h"
#include "engine/render/Tilemap.h"

#include <cmath>

namespace engine {

void TilemapCollider2D::SetCells(std::vector<glm::ivec2> solidCells, glm::vec2 cellSize) {
    cells_ = std::move(solidCells);
    cellSize_ = cellSize;
    MarkGeometryDirty();
}

void TilemapCollider2D::SyncFromTilemap(const Tilemap& map) {
    std::vector<glm::ivec2> cells;
    cells.reserve(static_cast<std::size_t>(map.tileCount()));
    map.ForEachTile([&cells](glm::ivec2 cell, const TileBase&) { cells.push_back(cell); });
    syncedLayout_ = map.layoutVersion();
    SetCells(std::move(cells), map.cellSize);
}

void TilemapCollider2D::FollowTilemap() {
    if (!useTilemap) return;
    const Tilemap* map = gameObject().GetComponent<Tilemap>();
    if (map && map->layoutVersion() != syncedLayout_) SyncFromTilemap(*map);
}

void TilemapCollider2D::OnEnable() {
    // Comes before the base class call, so that the collider is enabled with the map's current
    // cells.
    FollowTilemap();
    Collider2D::OnEnable();
}

void TilemapCollider2D::FixedUpdate() { FollowTilemap(); }

void TilemapCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("useTilemap", useTilemap);
    // Cells travel as points with integer coordinates.
    std::vector<glm::vec2> authored;
    authored.reserve(cells_.size());
    for (glm::ivec2 c : cells_) authored.emplace_back(c);
    v.Field("cells", authored);
    cells_.clear();
    // The list is rebuilt because the visitor may have replaced the points. Rounding, unlike
    // truncation, turns 2.9999 into 3 and also works for negative coordinates.
    for (glm::vec2 c : authored) cells_.emplace_back(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    v.Field("cellSize", cellSize_);
}

void TilemapCollider2D::BuildGeometry(ColliderGeometry& out) const {
    for (const auto& loop : TraceTileOutlines(cells_)) {
        std::vector<glm::vec2> points;
        points.reserve(loop.size());
        // The offset is added after scaling, so it is in local units, not cells: corner (3, 1)
        // with cell size 0.5 and offset (1, 0) becomes (2.5, 0.5).
        for (glm::ivec2 p : loop) points.push_back(glm::vec2(p) * cellSize_ + offset());
        out.loops.push_back(std::move(points));
    }
}

}  // namespace engine
