#pragma once
// The skins for sale; loading makes sure a boy and a girl skin are selected and owned.
#include "game/skin/Skin.h"
#include "game/skin/SkinSettings.h"
#include "sdk/shop/AbstractShop.h"

#include <vector>

namespace game {

class SkinShop : public sdk::AbstractShop<sdk::IShopItem> {
public:
    // Sells the registry's skins it is handed.
    explicit SkinShop(SkinTables skins) : tables_(skins) {}

    void Load() override;

    // The same items as Items(), as skins.
    const std::vector<Skin*>& Skins() const { return skins_; }
    // The skins selected when the shop was loaded; not updated afterwards.
    Skin* SelectedBoySkin() const { return selectedBoySkin_; }
    Skin* SelectedGirlSkin() const { return selectedGirlSkin_; }

private:
    SkinTables tables_;
    std::vector<Skin*> skins_;
    Skin* selectedBoySkin_ = nullptr;
    Skin* selectedGirlSkin_ = nullptr;
};

}  // namespace game
