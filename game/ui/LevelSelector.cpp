/*
 * Shows a long run of levels through a fixed set of entries. Awake collects the entries once from
 * the direct children; after that a page turn changes only the page number and refreshes the same
 * entries. Entry index plus page times LEVELS_PER_PAGE gives the level, both when an entry is
 * refreshed and when a tap is turned into a scene load, so the two must keep the same formula.
 */
#include "game/ui/LevelSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/settings/Settings.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/ui/ItemLevel.h"
#include "game/ui/LevelChoice.h"

#include <algorithm>

namespace game {

int LevelSelector::LevelCount() {
    // Without a manager or its resources the map count is 0, and the result falls back to
    // MAX_LEVEL.
    GameManager* manager = GameManager::Instance();
    const int maps = manager && manager->Resources() ? static_cast<int>(manager->Resources()->MapOrders.size()) : 0;
    return std::max(LevelSettings::MAX_LEVEL, maps);
}

int LevelSelector::HighestPage() const { return LevelCount() / LevelSettings::LEVELS_PER_PAGE; }

void LevelSelector::Awake() {
    itemLevels_.clear();
    // Children without an ItemLevel are skipped and take no index, so hierarchy order among the
    // entries decides which level each one shows.
    for (engine::Transform* child : transform().children())
        if (ItemLevel* item = child->gameObject().GetComponent<ItemLevel>()) itemLevels_.emplace_back(item);
    RefreshAllItem();
}

void LevelSelector::RefreshAllItem() {
    for (std::size_t i = 0; i < itemLevels_.size(); ++i)
        if (ItemLevel* item = itemLevels_[i].Get())
            item->RefreshLevelItem(static_cast<int>(i) + _currentPage * LevelSettings::LEVELS_PER_PAGE);
}

void LevelSelector::NextPage() {
    _currentPage = _currentPage == HighestPage() ? LowestPage() : _currentPage + 1;
    RefreshAllItem();
}

void LevelSelector::PrevPage() {
    _currentPage = _currentPage == LowestPage() ? HighestPage() : _currentPage - 1;
    RefreshAllItem();
}

void LevelSelector::GoLevel(int index) {
    const int level = index + _currentPage * LevelSettings::LEVELS_PER_PAGE;
    // The same rule as the entries' locks: levels below the unlocked count are open.
    if (index < 0 || level >= LevelSettings::GetUnlockedLevels() || level >= LevelCount()) return;
    // The choice crosses the scene load on an object of its own.
    LevelChoice::Remember(level);
    engine::SceneManager::LoadScene(LEVEL_SCENE);
}

void LevelSelector::BackToLobby() {
    if (GameManager* manager = GameManager::Instance()) manager->Fire(sdk::GameTrigger::BackToLobbyHome);
}

}  // namespace game
