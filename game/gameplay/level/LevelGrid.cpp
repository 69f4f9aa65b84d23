/*
 * Turns a character layout and its legend into tiles in two stages. Visiting the fields resolves
 * them into a list of cells with tiles, and bad content is reported there. Waking then copies that
 * list into the Tilemap on the same object, so the fields must have been visited before.
 */
#include "game/gameplay/level/LevelGrid.h"

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/TileBase.h"
#include "engine/render/Tilemap.h"

#include <fmt/format.h>

#include <array>
#include <sstream>

namespace game {

void LevelGrid::VisitFields(engine::FieldVisitor& v) {
    v.Field("layout", layout);
    v.Field("legend", legend);
    Resolve();
}

void LevelGrid::Resolve() {
    cells_.clear();
    if (!layout) return;
    // Both tables are indexed by character; the unsigned cast keeps characters above 127 from
    // becoming negative indices.
    std::array<std::shared_ptr<const engine::TileBase>, 256> tiles{};
    std::array<bool, 256> known{};
    // Known but without a tile: these pass the legend check below and lay nothing.
    known[static_cast<unsigned char>('.')] = known[static_cast<unsigned char>(' ')] = true;
    for (const std::string& entry : legend) {
        std::istringstream in(entry);
        std::string symbol, tile, rest;
        // Exactly two words, the first a single character. A third word is refused, so a tile name
        // cannot contain spaces.
        if (!(in >> symbol >> tile) || symbol.size() != 1 || (in >> rest))
            throw engine::ContentError(fmt::format("field 'legend': entry '{}' is not \"c TileName\"", entry));
        const auto c = static_cast<unsigned char>(symbol[0]);
        if (known[c]) throw engine::ContentError(fmt::format("field 'legend': '{}' is named twice or is the empty cell", symbol));
        try {
            // A failed lookup is rethrown with the legend entry in front, so the message shows
            // which one to correct.
            tiles[c] = engine::TileAssets::Get(tile);
        } catch (const engine::ContentError& e) {
            throw engine::ContentError(fmt::format("field 'legend': entry '{}': {}", entry, e.what()));
        }
        known[c] = true;
    }
    for (int row = 0; row < layout->height(); ++row)
        for (int column = 0; column < layout->width(); ++column) {
            const auto c = static_cast<unsigned char>(layout->At(column, row));
            if (!known[c])
                throw engine::ContentError(fmt::format("field 'layout': {}: line {}, column {}: '{}' is not in the legend",
                                                       layout->file(), row + 1, column + 1, static_cast<char>(c)));
            // Layout rows run downward and tile cells upward: with height 3, row 0 lands at y 2
            // and row 2 at y 0.
            if (tiles[c]) cells_.emplace_back(glm::ivec2(column, layout->height() - 1 - row), tiles[c]);
        }
}

void LevelGrid::Apply() {
    auto* map = gameObject().GetComponent<engine::Tilemap>();
    if (!map) throw engine::ContentError(fmt::format("LevelGrid on '{}': the object has no Tilemap", gameObject().name()));
    // Cleared first, so that applying again leaves no tiles from an earlier layout.
    map->ClearAllTiles();
    for (const auto& [cell, tile] : cells_) map->SetTile(cell, tile);
}

}  // namespace game
