#pragma once
// Re-tiles the level's tile maps with the playing theme's variants of their tiles.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TileBase;
class Tilemap;
}  // namespace engine

namespace game {

class SwitchTheme : public engine::Component {
public:
    // Folder of the themed tile assets, named by theme, "_" and the base tile's name.
    static constexpr const char* TILE_FOLDER = "PurpleTile";

    std::vector<engine::Ref<engine::Tilemap>> tilemaps;
    std::vector<std::shared_ptr<const engine::TileBase>> lstTileBase;

    // Swaps every plain tile for the asset named typeName + its name, where there is one.
    void SetSkin(const std::string& typeName);

protected:
    void Start() override;
};

}  // namespace game
