#include "engine/physics/TilemapCollider2D.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/TileOutline.h"

#include <cmath>

namespace engine {

void TilemapCollider2D::SetCells(std::vector<glm::ivec2> solidCells, glm::vec2 cellSize) {
    cells_ = std::move(solidCells);
    cellSize_ = cellSize;
    MarkGeometryDirty();
}

void TilemapCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    // Cells travel as points with integer coordinates.
    std::vector<glm::vec2> authored;
    authored.reserve(cells_.size());
    for (glm::ivec2 c : cells_) authored.emplace_back(c);
    v.Field("cells", authored);
    cells_.clear();
    for (glm::vec2 c : authored) cells_.emplace_back(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    v.Field("cellSize", cellSize_);
}

void TilemapCollider2D::BuildGeometry(ColliderGeometry& out) const {
    for (const auto& loop : TraceTileOutlines(cells_)) {
        std::vector<glm::vec2> points;
        points.reserve(loop.size());
        for (glm::ivec2 p : loop) points.push_back(glm::vec2(p) * cellSize_ + offset());
        out.loops.push_back(std::move(points));
    }
}

}  // namespace engine
