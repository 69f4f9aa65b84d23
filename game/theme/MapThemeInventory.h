#pragma once
// The authored themes, which of them the player owns, and the one carrying the activated mark.
#include "game/theme/MapTheme.h"
#include "game/theme/MapThemeSettings.h"
#include "sdk/inventory/AbstractInventory.h"

namespace game {

class MapThemeInventory : public sdk::AbstractInventory<MapTheme> {
public:
    // Reads the registry's themes it is handed.
    explicit MapThemeInventory(MapThemeTables themes);

    // The themes in table order; the default theme becomes owned from the first run on.
    void Load() override;
    MapTheme* DefaultItem() override;

    // Whether a loaded theme of this type is owned.
    bool IsOwned(MapThemeEnum theme) const;
    // The first loaded theme of this type that is not owned; none when owned or not authored.
    MapTheme* FindNotOwnedTheme(MapThemeEnum theme) const;
    // The first activated theme in table order, else the default theme.
    void LoadActivatedTheme();
    MapTheme* ActivatedTheme() const { return activatedTheme_; }

private:
    MapThemeTables tables_;
    MapTheme* activatedTheme_ = nullptr;
};

}  // namespace game
