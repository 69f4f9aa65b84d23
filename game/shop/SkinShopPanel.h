#pragma once
// The lobby's skin shop screen: the boy and the girl skins in two lists, each bought with a
// rewarded ad and then selectable; back returns to the lobby home.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/skin/SkinShop.h"
#include "sdk/ui/AbstractShoppingPanel.h"

#include <memory>
#include <string_view>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class ObjectTemplate;
}  // namespace engine

namespace game {

class NoticeLabel;

class SkinShopPanel : public sdk::AbstractShoppingPanel<SkinShop> {
public:
    static constexpr const char* BUY_FAILED_MESSAGE = "Buy failed. You may not have enough coin";

    // The screen's own shop (not the game manager's; both read and write the same stored keys)
    // and its entries, once the screen was first shown.
    SkinShop* shop() const { return Shop.get(); }
    std::size_t entryCount() const { return ShopItemPanels.size(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Builds the screen the first time it is shown.
    void Start() override;

    void OnBuyFailed(std::int32_t itemId) override;
    void OnBuySuccess(std::int32_t itemId) override;
    void OnItemSelected(std::int32_t itemId) override;
    void OnPageNavigated(std::int32_t itemId) override;
    bool RequestRewardedAd(std::function<void(int)> reward, std::string_view placement, int levelIndex) override;
    std::string_view RewardPlacement() const override;

    void BackToLobby();

private:
    std::shared_ptr<const engine::ObjectTemplate> shopItemSlotPrefab_;
    engine::Ref<engine::GameObject> boyListContainer_;
    engine::Ref<engine::GameObject> girlListContainer_;
    engine::Ref<engine::Button> backButton_;
    engine::Ref<engine::AudioSource> audioSource_;
    // Says so when a purchase finds no video to show.
    engine::Ref<NoticeLabel> notice_;
    engine::Subscription backBinding_;
};

}  // namespace game
