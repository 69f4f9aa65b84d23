#pragma once
// One skin in the shop's lists: its picture, and the buy, select and in-use states of the entry.
#include "sdk/ui/AbstractShopItemPanel.h"

namespace game {

class Skin;

class SkinShopItemPanel : public sdk::AbstractShopItemPanel {
public:
    // Keeps the item as a skin, shows the skin's picture, and refreshes the buttons.
    void SetData(sdk::IShopItem* item) override;
    Skin* skin() const { return skin_; }

private:
    Skin* skin_ = nullptr;
};

}  // namespace game
