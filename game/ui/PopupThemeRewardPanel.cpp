#include "game/ui/PopupThemeRewardPanel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/manager/GameManager.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/Pictures.h"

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
    GamePlay* play = GamePlay::Instance();
    GameManager* manager = GameManager::Instance();
    MapThemeInventory* themes = manager ? manager->MapThemeInventory() : nullptr;
    Map* next = play && play->MapInventory() ? play->MapInventory()->GetNextMap() : nullptr;
    return themes && next ? themes->FindNotOwnedTheme(next->Theme) : nullptr;
}

void PopupThemeRewardPanel::SetWinPointPanel() {
    // Every theme of that type is owned already: the popup shows its authored picture.
    if (MapTheme* offered = OfferedTheme()) ShowPicture(MapRewardImage.Get(), offered->Image, "PopupThemeRewardPanel.MapRewardImage");
}

void PopupThemeRewardPanel::Claim() { MapTheme_ = OfferedTheme(); }

void PopupThemeRewardPanel::Cancel() { ResetUI(); }

void PopupThemeRewardPanel::ResetUI() { gameObject().SetActive(false); }

}  // namespace game
