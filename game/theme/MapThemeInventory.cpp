/*
 * Lists the registry's themes and answers which are owned and which is activated. The ownership
 * lookups search the loaded list, so before Load they find nothing, while LoadActivatedTheme reads
 * the table directly.
 */
#include "game/theme/MapThemeInventory.h"


namespace game {

MapThemeInventory::MapThemeInventory(MapThemeTables themes) : tables_(themes) {}

void MapThemeInventory::Load() {
    items_.clear();
    for (const auto& [id, settings] : tables_.all) items_.push_back(&settings->theme);
    // Repeated on every load, so the player has at least one owned theme.
    DefaultItem()->Own();
}

MapTheme* MapThemeInventory::DefaultItem() { return &tables_.defaultTheme->theme; }

bool MapThemeInventory::IsOwned(MapThemeEnum theme) const {
    for (const MapTheme* item : items_)
        if (item->Type == theme && item->IsOwned()) return true;
    return false;
}

// Ownership is asked of the theme at the time of the call, so a theme bought since Load is no
// longer returned.
MapTheme* MapThemeInventory::FindNotOwnedTheme(MapThemeEnum theme) const {
    for (MapTheme* item : items_)
        if (item->Type == theme && !item->IsOwned()) return item;
    return nullptr;
}

void MapThemeInventory::LoadActivatedTheme() {
    for (const auto& [id, settings] : tables_.all) {
        if (sdk::AbstractEntity::IsActivatedId(settings->theme.Id())) {
            activatedTheme_ = &settings->theme;
            return;
        }
    }
    activatedTheme_ = DefaultItem();
}

}  // namespace game
