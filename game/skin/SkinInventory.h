#pragma once
// The boy and girl skins the game scene shows: the activated ones, else the defaults.
#include "game/skin/Skin.h"
#include "game/skin/SkinSettings.h"
#include "sdk/inventory/AbstractInventory.h"

#include <vector>

namespace game {

class SkinInventory : public sdk::AbstractInventory<Skin> {
public:
    // Reads the registry's skins it is handed.
    explicit SkinInventory(SkinTables skins);

    void Load() override;
    // Not provided: nothing asks the skin inventory for a single default.
    Skin* DefaultItem() override;

    // The last activated skin of each type in table order, else that type's default skin.
    // Writes nothing to the store.
    void LoadActivatedSkins();

    const std::vector<Skin*>& Skins() const { return skins_; }
    Skin* BoySkin() const { return boySkin_; }
    Skin* GirlSkin() const { return girlSkin_; }

private:
    SkinTables tables_;
    std::vector<Skin*> skins_;
    Skin* boySkin_ = nullptr;
    Skin* girlSkin_ = nullptr;
};

}  // namespace game
