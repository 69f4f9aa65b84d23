#pragma once
// One entry of a shop screen: the item's picture and labels, a button to buy it by watching a
// rewarded ad, a button to select it, and a label marking the one in use.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "sdk/shop/IShopItem.h"
#include "sdk/ui/AbstractEntityPanel.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace sdk {

class AbstractShopItemPanel : public AbstractEntityPanel<IShopItem> {
public:
    using BuyByCoin = std::function<bool(IShopItem&)>;
    using ItemAction = std::function<void(IShopItem&)>;

    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Button> BuyWithAdsButton;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<engine::Image> UsedLabel;

    void DataChanged() override { UpdateButtonStatus(); }
    // The ad button buys the shown item, the select button selects it; `buyByCoin` is kept for
    // screens that offer a coin button (this entry has none). A second call replaces the first.
    virtual void SetEventHandler(BuyByCoin buyByCoin, ItemAction buyByAds, ItemAction selectItem);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Not bought: the ad button. Bought: the select button, inert with the used label once selected.
    void UpdateButtonStatus();

private:
    BuyByCoin buyByCoin_;
    std::vector<engine::Subscription> bindings_;
};

}  // namespace sdk
