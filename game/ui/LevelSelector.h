#pragma once
// The lobby's paged level selector: pages of level entries, and the way into play of an open level
// through the "Game" scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

class ItemLevel;

class LevelSelector : public engine::Component {
public:
    static constexpr const char* LEVEL_SCENE = "Game";

    // The levels it pages through: every ordered map of the registry, and never fewer than
    // LevelSettings::MAX_LEVEL.
    static int LevelCount();

    int LowestPage() const { return 0; }
    int HighestPage() const;
    int currentPage() const { return _currentPage; }
    const std::vector<engine::Ref<ItemLevel>>& itemLevels() const { return itemLevels_; }

    // Page forward and backward, wrapping at the ends.
    void NextPage();
    void PrevPage();
    // Opens the "Game" scene for the entry's level on this page when that level is open; a locked
    // level does nothing.
    void GoLevel(int index);
    // Back from the selection to the lobby home.
    void BackToLobby();

protected:
    void Awake() override;

private:
    void RefreshAllItem();

    std::vector<engine::Ref<ItemLevel>> itemLevels_;
    int _currentPage = 0;
};

}  // namespace game
