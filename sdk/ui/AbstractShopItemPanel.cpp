/*
 * Keeps a shop entry's buttons in step with its item and passes clicks on to the shop's handlers.
 * SetEventHandler connects the buttons, and UpdateButtonStatus must run again after the item's
 * state changes, since nothing here polls it. The references to the widgets are filled through
 * VisitFields, and a widget left unset is skipped.
 */
#include "sdk/ui/AbstractShopItemPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {

void AbstractShopItemPanel::UpdateButtonStatus() {
    if (!_item) return;
    const bool bought = _item->IsBought();
    const bool selected = _item->IsSelected();
    // A selected item counts as in use even if it was never bought (a default skin).
    if (engine::Button* buy = BuyWithAdsButton.Get()) buy->gameObject().SetActive(!bought && !selected);
    if (engine::Button* select = SelectButton.Get()) {
        select->gameObject().SetActive(bought || selected);
        // The button of the selected item stays visible but takes no click, so the item in use
        // cannot be selected again.
        select->SetInteractable(!selected);
    }
    if (engine::Image* used = UsedLabel.Get()) used->gameObject().SetActive(selected);
}

void AbstractShopItemPanel::SetEventHandler(BuyByCoin buyByCoin, ItemAction buyByAds, ItemAction selectItem) {
    buyByCoin_ = std::move(buyByCoin);
    // Drops the earlier listeners before adding new ones; otherwise one click would run both the
    // old and the new action.
    bindings_.clear();
    // Each click acts on the item shown at the time of the click.
    if (engine::Button* buy = BuyWithAdsButton.Get())
        bindings_.push_back(buy->onClick().AddListener([this, buyByAds = std::move(buyByAds)] {
            // Calling an empty std::function throws, so a missing action makes the click do
            // nothing.
            if (_item && buyByAds) buyByAds(*_item);
        }));
    if (engine::Button* select = SelectButton.Get())
        bindings_.push_back(select->onClick().AddListener([this, selectItem = std::move(selectItem)] {
            if (_item && selectItem) selectItem(*_item);
        }));
}

void AbstractShopItemPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("Image", Image);
    v.Field("Name", Name);
    v.Field("Description", Description);
    v.Field("Price", Price);
    v.Field("BuyWithAdsButton", BuyWithAdsButton);
    v.Field("SelectButton", SelectButton);
    v.Field("UsedLabel", UsedLabel);
}

}  // namespace sdk
