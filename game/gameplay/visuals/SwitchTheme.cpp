/*
 * Swaps a level's tiles for themed ones by name at start. Start gathers the tile maps below this
 * object and the candidate tiles, and both lists must be filled before SetSkin searches them.
 */
#include "game/gameplay/visuals/SwitchTheme.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/TileBase.h"
#include "engine/render/Tilemap.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/map/Map.h"

#include <algorithm>

namespace game {
namespace {

// The registered tiles of the folder, then its resource files that add a name of their own.
std::vector<std::shared_ptr<const engine::TileBase>> TilesOfFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const engine::TileBase>> tiles = engine::TileAssets::InFolder(folder);
    for (const auto& file : engine::Resources::LoadAll<engine::Tile>(folder)) {
        // A file whose name is already listed is skipped, so the registered tile wins.
        const bool known = std::any_of(tiles.begin(), tiles.end(), [&](const auto& t) { return t->name() == file->name(); });
        if (!known) tiles.push_back(file);
    }
    return tiles;
}

}  // namespace

void SwitchTheme::Start() {
    tilemaps.clear();
    for (engine::Tilemap* map : gameObject().GetComponentsInChildren<engine::Tilemap>()) tilemaps.emplace_back(map);
    lstTileBase = TilesOfFolder(TILE_FOLDER);
    // With no map shown the tiles stay as authored.
    if (const Map* shown = ShownMap()) SetSkin(std::string(EnumName(shown->Theme)) + "_");
}

void SwitchTheme::SetSkin(const std::string& typeName) {
    for (const auto& ref : tilemaps) {
        engine::Tilemap* map = ref.Get();
        if (!map) continue;
        const engine::BoundsInt bounds = map->cellBounds();
        for (int y = bounds.min.y; y < bounds.max().y; ++y)
            for (int x = bounds.min.x; x < bounds.max().x; ++x) {
                // The copied pointer keeps the old tile alive while it is being swapped out.
                const std::shared_ptr<const engine::TileBase> tile = map->GetTile({x, y});
                if (!tile || !tile->IsPlainTile()) continue;
                // With "Dog_" a tile named "wall" looks for "Dog_wall". Once swapped, it would
                // look for "Dog_Dog_wall", so a second call finds a variant only if such a name
                // exists.
                const std::string wanted = typeName + tile->name();
                for (const auto& candidate : lstTileBase)
                    if (candidate->name() == wanted) {
                        map->SwapTile(tile.get(), candidate);
                        break;
                    }
            }
    }
}

}  // namespace game
