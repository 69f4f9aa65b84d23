#pragma once
// Lays a level's walls into the tile map on its object from a CSV layout and a legend that names
// the tile of each character ("# PurpleTile/Wall"); the layout's bottom left cell is cell (0, 0).
#include "engine/core/Component.h"
#include "game/gameplay/level/LevelLayout.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class TileBase;
}

namespace game {

class LevelGrid : public engine::Component {
public:
    std::shared_ptr<const LevelLayout> layout;
    // "c TileName" per character; '.' and empty cells are always empty.
    std::vector<std::string> legend;

    // The cells the layout fills, with their tiles; a bad legend or layout is a ContentError.
    const std::vector<std::pair<glm::ivec2, std::shared_ptr<const engine::TileBase>>>& cells() const { return cells_; }
    // Lays the cells into the tile map on this object (what waking does).
    void Apply();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Apply(); }

private:
    void Resolve();

    std::vector<std::pair<glm::ivec2, std::shared_ptr<const engine::TileBase>>> cells_;
};

}  // namespace game
