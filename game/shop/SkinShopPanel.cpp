/*
 * Builds the shop's entries from the skins of its own SkinShop and routes their buttons back to
 * this panel. Start has to run first: it loads the shop and makes one entry per skin. Purchases
 * and selections then arrive with an item id, by which the matching entry is found and told to
 * redraw through DataChanged. Which skin is in use is kept by the skins themselves, not by the
 * panel.
 */
#include "game/shop/SkinShopPanel.h"

#include "game/ui/NoticeLabel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/services/AdManager.h"
#include "game/shop/SkinShopItemPanel.h"
#include "game/skin/Skin.h"
#include "sdk/analytics/AnalyticParamKey.h"
#include "sdk/logger/DebugPro.h"

#include <fmt/format.h>

namespace game {

void SkinShopPanel::Start() {
    Shop = std::make_unique<SkinShop>(GameManager::CurrentResources().Skins());
    // Loaded before the entries are made, so a default boy and girl are already selected and owned
    // when SetData first draws them.
    Shop->Load();
    ShopItemPanels.clear();
    if (!shopItemSlotPrefab_)
        throw engine::ContentError(fmt::format("{}: SkinShopPanel: field 'shopItemSlotPrefab' names no template",
                                               gameObject().Path()));
    for (Skin* skin : Shop->Skins()) {
        // GIRL skins go to the girl list and other types to the boy list; when that container is
        // not set, the entry goes under the panel itself.
        engine::GameObject* list = (skin->type == SkinType::GIRL ? girlListContainer_ : boyListContainer_).Get();
        engine::GameObject* entry = engine::Instantiate(*shopItemSlotPrefab_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                                        list ? &list->transform() : &transform());
        auto* panel = entry->GetComponent<SkinShopItemPanel>();
        if (!panel) {
            // The entry already hangs in the list, so it is destroyed before the throw; otherwise
            // a stray object would stay behind.
            engine::Destroy(entry);
            throw engine::ContentError(fmt::format("{}: SkinShopPanel: field 'shopItemSlotPrefab': its root carries no "
                                                   "SkinShopItemPanel",
                                                   shopItemSlotPrefab_->file()));
        }
        panel->SetData(skin);
        // The handlers capture a bare pointer to this panel, so they may run only while it is
        // alive.
        panel->SetEventHandler([this](sdk::IShopItem& item) { return BuyByCoin(item); },
                               [this](sdk::IShopItem& item) { BuyByAds(item); },
                               [this](sdk::IShopItem& item) { SelectItem(item); });
        panel->DataChanged();
        ShopItemPanels.emplace_back(panel);
    }
    if (engine::Button* back = backButton_.Get()) backBinding_ = back->onClick().AddListener([this] { BackToLobby(); });
}

void SkinShopPanel::OnBuyFailed(std::int32_t) {
    sdk::DebugPro::BrownBold(BUY_FAILED_MESSAGE);
    if (NoticeLabel* notice = notice_.Get()) notice->Show(NoticeLabel::NO_VIDEO);
}

void SkinShopPanel::OnBuySuccess(std::int32_t itemId) {
    if (ItemPanel* panel = GetPanelBy(itemId)) panel->DataChanged();
}

void SkinShopPanel::OnItemSelected(std::int32_t itemId) {
    // Until Start has run there is no shop to search.
    if (!Shop) return;
    Skin* selecting = nullptr;
    for (Skin* skin : Shop->Skins())
        if (skin->Id() == itemId) {
            selecting = skin;
            break;
        }
    // An unknown id leaves here, before the current selection is touched.
    if (!selecting) return;
    // The old selection cleared and the new one made, as one step.
    engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
    // Only a skin of the same type gives way: with girl A and boy C active, choosing girl B clears
    // A and leaves C selected.
    Skin* current = nullptr;
    for (Skin* skin : Shop->Skins())
        if (skin->type == selecting->type && skin->IsActivated()) {
            current = skin;
            break;
        }
    // With none of its type selected there is nothing to clear; the new one is selected all the same.
    if (current) {
        // Cleared before the new one is activated: when the chosen skin is already the current
        // one, the reverse order would leave it deselected.
        current->DeActivate();
        if (ItemPanel* panel = GetPanelBy(current->Id())) panel->DataChanged();
    }
    selecting->Activate();
    if (ItemPanel* panel = GetPanelBy(itemId)) panel->DataChanged();
}

void SkinShopPanel::OnPageNavigated(std::int32_t) {}

bool SkinShopPanel::RequestRewardedAd(std::function<void(int)> reward, std::string_view placement, int levelIndex) {
    AdManager* ads = AdManager::Instance();
    // Gives false when there is no ad manager, or passes on the manager's own answer.
    return ads && ads->ShowRewardedAd(std::move(reward), placement, levelIndex);
}

std::string_view SkinShopPanel::RewardPlacement() const { return sdk::AnalyticParamKey::REWARD_SKIN_IN_SHOP_PLACEMENT; }

void SkinShopPanel::BackToLobby() {
    GameManager* manager = GameManager::Instance();
    // Without a game manager the tap does nothing, not even its sound.
    if (!manager) return;
    manager->Fire(sdk::GameTrigger::BackToLobbyHome);
    manager->PlayUITapSound(audioSource_.Get());
}

void SkinShopPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("shopItemSlotPrefab", shopItemSlotPrefab_);
    v.Field("boyListContainer", boyListContainer_);
    v.Field("girlListContainer", girlListContainer_);
    v.Field("backButton", backButton_);
    v.Field("audioSource", audioSource_);
    v.Field("notice", notice_);
}

}  // namespace game
