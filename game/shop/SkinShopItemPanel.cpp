/*
 * Binds a shop item to its list entry: the base panel takes the item first, then the picture is
 * set and the state refreshed.
 */
#include "game/shop/SkinShopItemPanel.h"

#include "engine/ui/Image.h"
#include "game/skin/Skin.h"
#include "game/ui/Pictures.h"

namespace game {

void SkinShopItemPanel::SetData(sdk::IShopItem* item) {
    sdk::AbstractShopItemPanel::SetData(item);
    // An item that is not a Skin gives null here, and the picture stays as it was.
    skin_ = dynamic_cast<Skin*>(item);
    if (skin_ && !skin_->Image.empty()) ShowPicture(Image.Get(), skin_->Image, "SkinShopItemPanel");
    DataChanged();
}

}  // namespace game
