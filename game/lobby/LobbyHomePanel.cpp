/*
 * Runs the lobby's home screen: button clicks become app triggers, idle tweens keep the screen
 * moving, and the two characters are dressed from the stored skin choice. Start binds the play and
 * shop clicks and begins the tweens once, while each enabling refreshes the skins. The clicks and
 * GoLevels all pass through Fire, which reaches the current game manager for both the trigger and
 * the tap sound.
 */
#include "game/lobby/LobbyHomePanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/anim/SkeletonGraphic.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/skin/Skin.h"
#include "game/skin/SkinInventory.h"

namespace game {
namespace {

// On a screen-space canvas an element's place is its anchored position: rising by so many units
// there is what rising in world space is on a canvas drawn over the screen.
void Bob(engine::Component* element, float rise, float seconds) {
    auto* rect = element ? element->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The target is worked out once from the resting place: a title at y 100 with a rise of 30
    // swings between 100 and 130. A second call in mid-swing would start from the shifted place
    // and move the range.
    engine::UITweens::AnchorPosY(*rect, rect->anchoredPosition.y + rise, seconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void LobbyHomePanel::Start() {
    // The level button is bound in content (to GoLevels and whatever opens the selection).
    if (engine::Button* play = playButton.Get()) bindings_.push_back(play->onClick().AddListener([this] { Playing(); }));
    // The subscriptions are kept in bindings_, so they last as long as the panel holds them.
    if (engine::Button* shop = shopButton.Get()) bindings_.push_back(shop->onClick().AddListener([this] { GoShopping(); }));
    PlayingButtonAnimation();
}

void LobbyHomePanel::PlayingButtonAnimation() {
    if (engine::Button* play = playButton.Get())
        engine::Tweens::Scale(play->transform(), PLAY_SCALE, PLAY_SECONDS)
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    Bob(shopButton.Get(), SHOP_RISE, SHOP_SECONDS);
    Bob(Title.Get(), TITLE_RISE, TITLE_SECONDS);
}

void LobbyHomePanel::Fire(sdk::GameTrigger trigger) {
    GameManager* manager = GameManager::Instance();
    // A missing manager is an error here, since a trigger dropped silently would leave a button
    // that seems dead.
    if (!manager) throw engine::InvalidOperationError("LobbyHomePanel: there is no game manager to fire " +
                                                      std::string(sdk::EnumName(trigger)));
    manager->Fire(trigger);
    // The manager may have gone with a scene change inside the trigger.
    if (GameManager* still = GameManager::Instance()) still->PlayUITapSound(audioSource.Get());
}

void LobbyHomePanel::Playing() { Fire(sdk::GameTrigger::Play); }
void LobbyHomePanel::GoShopping() { Fire(sdk::GameTrigger::GoShopping); }
void LobbyHomePanel::GoLevels() { Fire(sdk::GameTrigger::SelectMap); }

void LobbyHomePanel::ShowChosenSkins() {
    // The screen can be enabled with no manager or registry about, and CurrentResources would
    // throw then; the characters keep their skins instead.
    if (!GameManager::Instance() || !GameManager::Instance()->Resources()) return;
    // A short-lived inventory reads the activated skins afresh. The manager's own is renewed when
    // a game scene loads, so it may be absent or older than the last choice in the shop.
    SkinInventory chosen(GameManager::CurrentResources().Skins());
    chosen.LoadActivatedSkins();
    const std::pair<engine::SkeletonGraphic*, const Skin*> characters[] = {{boyAnimation.Get(), chosen.BoySkin()},
                                                                            {girlAnimation.Get(), chosen.GirlSkin()}};
    for (const auto& [graphic, skin] : characters) {
        // A character already in the right skin is left alone, so showing the screen again does
        // not initialize its skeleton anew.
        if (!graphic || !skin || graphic->initialSkinName() == skin->Name()) continue;
        graphic->SetInitialSkinName(skin->Name());
        graphic->Initialize();
    }
}

void LobbyHomePanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("playButton", playButton);
    v.Field("shopButton", shopButton);
    v.Field("levelButton", levelButton);
    v.Field("boyAnimation", boyAnimation);
    v.Field("girlAnimation", girlAnimation);
    v.Field("Title", Title);
    v.Field("audioSource", audioSource);
}

}  // namespace game
