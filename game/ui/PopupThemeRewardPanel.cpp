#include "game/ui/PopupThemeRewardPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/manager/GameManager.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/PanelAds.h"
#include "game/ui/Pictures.h"
#include "sdk/analytics/AnalyticParamKey.h"

namespace game {

void PopupThemeRewardPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("ClaimButton", ClaimButton);
    v.Field("CancelButton", CancelButton);
    v.Field("EffectBackground", EffectBackground);
    v.Field("MapRewardImage", MapRewardImage);
}

void PopupThemeRewardPanel::Start() {
    // The buttons are bound in the popup's content (their onClick lists this panel's actions).
    if (auto* claim = ClaimButton.Get())
        engine::Tweens::Scale(claim->transform(), CLAIM_PULSE_SCALE, CLAIM_PULSE_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (auto* effect = EffectBackground.Get())
        engine::Tweens::LocalRotate(effect->transform(), EFFECT_TURN_DEGREES, EFFECT_TURN_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
}

MapTheme* PopupThemeRewardPanel::OfferedTheme() {
    GamePlay* play = GamePlay::Existing();
    GameManager* manager = GameManager::Instance();
    MapThemeInventory* themes = manager ? manager->MapThemeInventory() : nullptr;
    Map* next = play && play->MapInventory() ? play->MapInventory()->GetNextMap() : nullptr;
    return themes && next ? themes->FindNotOwnedTheme(next->Theme) : nullptr;
}

void PopupThemeRewardPanel::SetWinPointPanel() {
    // Every theme of that type is owned already: the popup shows its authored picture.
    if (MapTheme* offered = OfferedTheme()) ShowPicture(MapRewardImage.Get(), offered->Image, "PopupThemeRewardPanel.MapRewardImage");
}

void PopupThemeRewardPanel::Claim() {
    MapTheme_ = OfferedTheme();
    if (!MapTheme_) {
        // Nothing left to give: no video is asked for.
        ResetUI();
        return;
    }
    GamePlay* play = GamePlay::Existing();
    const Map* playing = play && play->MapInventory() ? play->MapInventory()->PlayingMap() : nullptr;
    engine::Ref<PopupThemeRewardPanel> self(this);
    // Found again by id when the reward comes: the inventory is the one in use then.
    const std::int32_t themeId = MapTheme_->Id();
    ShowRewardedAd(sdk::AnalyticParamKey::REWARD_THEME_PLACEMENT, playing ? playing->order : 0, [self, themeId] {
        GameManager* manager = GameManager::Instance();
        // The video's unit, its price and the theme owned and selected: one step.
        engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
        // The watched video is counted; the theme costs exactly that one.
        if (manager && manager->Wallet()) manager->Wallet()->Deposit(sdk::Price(sdk::Currency::Ads, 1.0f));
        if (MapThemeInventory* themes = manager ? manager->MapThemeInventory() : nullptr)
            for (MapTheme* theme : themes->Items())
                if (theme->Id() == themeId) {
                    theme->Bought();
                    theme->Selected();
                    break;
                }
        if (PopupThemeRewardPanel* popup = self.Get()) popup->ResetUI();
    });
}

void PopupThemeRewardPanel::Cancel() { ResetUI(); }

void PopupThemeRewardPanel::ResetUI() { gameObject().SetActive(false); }

}  // namespace game
