#pragma once
// A shop screen: owns a shop of type T and one entry panel per item, and carries out buying
// (with the wallet's balance, or through a rewarded ad) and selecting; the concrete screen says
// what each outcome shows.
#include "engine/core/Object.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/manager/AbstractGameManager.h"
#include "sdk/money/Wallet.h"
#include "sdk/shop/IShopItem.h"
#include "sdk/ui/AbstractEntityPanel.h"
#include "sdk/ui/AbstractPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace sdk {

template <class T>
class AbstractShoppingPanel : public AbstractPanel {
public:
    using ItemPanel = AbstractEntityPanel<IShopItem>;

    // The first entry showing the item of this id; none when there is none.
    ItemPanel* GetPanelBy(std::int32_t itemId) const {
        for (const engine::Ref<ItemPanel>& ref : ShopItemPanels) {
            ItemPanel* panel = ref.Get();
            if (panel && panel->ItemId() && *panel->ItemId() == itemId) return panel;
        }
        return nullptr;
    }
    // Declared for screens that list their items here; the skin shop does not.
    const std::vector<IShopItem*>& Items() const { return items_; }

protected:
    AbstractShoppingPanel() = default;

    // Pays the item from the wallet's own balance.
    bool BuyByCoin(IShopItem& item) {
        const bool ok = Shop && Shop->Buy(item);
        if (ok)
            OnBuySuccess(item.Id());
        else
            OnBuyFailed(item.Id());
        return ok;
    }

    // Shows a rewarded ad; watched to the end, it pays one Ads unit into the wallet, which buys
    // the item. No ad to show is a failed purchase.
    void BuyByAds(IShopItem& item) {
        // The reward may come while the screen is hidden, or after it is gone (the shop with
        // it): the player watched the ad, so the item is paid and bought either way.
        engine::Ref<AbstractShoppingPanel> self(this);
        IShopItem* bought = &item;
        const std::int32_t id = item.Id();
        const bool shown = RequestRewardedAd(
            [self, bought, id](int) {
                // The video's Ads unit, its price and the item owned land together.
                engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
                AbstractGameManager* manager = AbstractGameManager::Instance();
                if (Wallet* wallet = manager ? manager->Wallet() : nullptr) wallet->Deposit(Price{Currency::Ads, 1.0f});
                AbstractShoppingPanel* screen = self.Get();
                if (!screen || !screen->Shop) {
                    if (Wallet* wallet = manager ? manager->Wallet() : nullptr; wallet && wallet->Credit(bought->Price()))
                        bought->Bought();
                    return;
                }
                screen->Shop->Buy(*bought);
                screen->OnBuySuccess(id);
            },
            RewardPlacement(), 0);
        if (!shown) OnBuyFailed(id);
    }

    void SelectItem(IShopItem& item) { OnItemSelected(item.Id()); }

    virtual void OnBuyFailed(std::int32_t itemId) = 0;
    virtual void OnBuySuccess(std::int32_t itemId) = 0;
    virtual void OnItemSelected(std::int32_t itemId) = 0;
    virtual void OnPageNavigated(std::int32_t itemId) = 0;

    // The game's advertising facade: true when a rewarded ad is being shown (the reward runs later,
    // once, if it is watched to the end); false when none could be (then the reward never runs).
    virtual bool RequestRewardedAd(std::function<void(int)> reward, std::string_view placement, int levelIndex) = 0;
    // The placement the purchase's ad is shown for.
    virtual std::string_view RewardPlacement() const = 0;

    std::unique_ptr<T> Shop;
    std::vector<engine::Ref<ItemPanel>> ShopItemPanels;
    std::vector<IShopItem*> items_;
};

}  // namespace sdk
