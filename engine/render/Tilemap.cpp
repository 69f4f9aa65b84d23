/*
 * Stores occupied cells only, in a map sorted by row and then column, so a missing key is an empty
 * cell and setting a null tile erases. Edits raise layoutVersion_ when cells are filled or
 * emptied, not when one tile replaces another. Drawing and the coordinate conversions scale cells
 * by cellSize in local space and go through the transform. VisitFields turns the map into text
 * entries and rebuilds it if the visitor changes them.
 */
#include "engine/render/Tilemap.h"

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

namespace engine {

std::shared_ptr<const TileBase> Tilemap::GetTile(glm::ivec2 cell) const {
    auto it = cells_.find({cell.y, cell.x});
    return it == cells_.end() ? nullptr : it->second;
}

void Tilemap::SetTile(glm::ivec2 cell, std::shared_ptr<const TileBase> tile) {
    const Key key{cell.y, cell.x};
    if (tile) {
        auto [it, inserted] = cells_.insert_or_assign(key, std::move(tile));
        (void)it;
        // Overwriting an occupied cell leaves the occupied set as it was, so the version stays.
        if (inserted) ++layoutVersion_;
    } else if (cells_.erase(key) > 0) {
        ++layoutVersion_;
    }
}

int Tilemap::SwapTile(const TileBase* from, std::shared_ptr<const TileBase> to) {
    if (!from) return 0;
    int changed = 0;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->second.get() != from) {
            ++it;
            continue;
        }
        ++changed;
        if (to) {
            // Copied, not moved, because later matching cells need it too.
            it->second = to;
            ++it;
        } else {
            it = cells_.erase(it);
            ++layoutVersion_;
        }
    }
    return changed;
}

void Tilemap::ClearAllTiles() {
    if (!cells_.empty()) ++layoutVersion_;
    cells_.clear();
}

BoundsInt Tilemap::cellBounds() const {
    if (cells_.empty()) return {};
    // Keys sort by y first, so the first and last keys give the y range; x needs the scan.
    glm::ivec2 lo{INT_MAX, cells_.begin()->first.first}, hi{INT_MIN, cells_.rbegin()->first.first};
    for (const auto& [key, tile] : cells_) {
        lo.x = std::min(lo.x, key.second);
        hi.x = std::max(hi.x, key.second);
    }
    // Both ends are occupied cells, hence the 1: cells (2, 0) and (-1, 3) give min (-1, 0) and
    // size (4, 4).
    return {lo, hi - lo + glm::ivec2(1)};
}

void Tilemap::ForEachTile(const std::function<void(glm::ivec2, const TileBase&)>& fn) const {
    for (const auto& [key, tile] : cells_) fn({key.second, key.first}, *tile);
}

glm::vec3 Tilemap::CellToWorld(glm::ivec2 cell) const {
    return transform().TransformPoint({cell.x * cellSize.x, cell.y * cellSize.y, 0.0f});
}

glm::vec3 Tilemap::GetCellCenterWorld(glm::ivec2 cell) const {
    return transform().TransformPoint({(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, 0.0f});
}

glm::ivec2 Tilemap::WorldToCell(const glm::vec3& world) const {
    const glm::vec3 local = transform().InverseTransformPoint(world);
    // A plain cast would round towards zero: with cells 1 wide, x = -0.5 belongs to cell -1, not
    // 0.
    return {static_cast<int>(std::floor(local.x / cellSize.x)), static_cast<int>(std::floor(local.y / cellSize.y))};
}

void Tilemap::Draw(DrawList& out, const RenderView& view) {
    if (cells_.empty() || color.a <= 0.0f) return;
    const glm::mat4 m = transform().localToWorldMatrix();
    auto px = [&](float x, float y) { return view.ToPixel(glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f))); };
    for (const auto& [key, tile] : cells_) {
        auto sprite = tile->sprite();
        if (!sprite) continue;
        const Color tint = tile->color();
        const Color c{tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
        const float x0 = static_cast<float>(key.second) * cellSize.x, y0 = static_cast<float>(key.first) * cellSize.y;
        const float x1 = x0 + cellSize.x, y1 = y0 + cellSize.y;
        // Corners run top left, top right, bottom right, bottom left in local space.
        out.AddQuad(sprite->texture.get(), {px(x0, y1), px(x1, y1), px(x1, y0), px(x0, y0)}, sprite->uvMin(),
                    sprite->uvMax(), Rgba8::From(c));
    }
}

void Tilemap::VisitFields(FieldVisitor& v) {
    const glm::vec2 sizeBefore = cellSize;
    v.Field("cellSize", cellSize);
    if (cellSize != sizeBefore) ++layoutVersion_;
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    std::vector<std::string> entries;
    for (const auto& [key, tile] : cells_) entries.push_back(fmt::format("{} {} {}", key.second, key.first, tile->name()));
    const std::vector<std::string> before = entries;
    v.Field("tiles", entries);
    // When the visitor left the list alone, the tiles are kept without being looked up by name.
    if (entries == before) return;
    // Built aside, so a malformed entry or unknown tile throws before cells_ is touched. Of two
    // entries for one cell the later wins.
    std::map<Key, std::shared_ptr<const TileBase>> loaded;
    for (const std::string& e : entries) {
        std::istringstream in(e);
        int x = 0, y = 0;
        std::string name;
        if (!(in >> x >> y >> name)) throw ContentError(fmt::format("tile entry '{}' is not \"x y name\"", e));
        loaded[{y, x}] = TileAssets::Get(name);
    }
    cells_ = std::move(loaded);
    ++layoutVersion_;
}

}  // namespace engine
