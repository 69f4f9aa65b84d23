#pragma once
// The level the selector chose, carried across the load of the "Game" scene on an object that
// survives scene loads, and taken there once.
#include "engine/core/Component.h"

#include <optional>

namespace game {

class LevelChoice : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LevelChoice";

    // The level index, 0 for the first.
    int levelIndex = 0;

    // Keeps the choice (replacing an earlier one that was not taken).
    static void Remember(int levelIndex);
    // The choice, once: its object goes. None when nothing was chosen.
    static std::optional<int> Take();
};

}  // namespace game
