/*
 * Shows the result of a finished map, with the characters' reaction and the progress towards the
 * next reward, and passes the player's choice on to the game play. ShowVictoryPanel and
 * ShowFailPanel switch the sub-panels and share UpdateUI, which dresses the characters by the
 * playing map's theme. UpdateWinPointAccount fills the progress bar separately, from the win point
 * balance and the current reward. The confetti object and the reward pulse outlast the calls that
 * start them, so they are kept in members and ended explicitly.
 */
#include "game/ui/EndGamePanel.h"

#include "engine/prefs/PreferenceStore.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FieldVisitor.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/manager/GameManager.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/ui/NoticeLabel.h"
#include "game/ui/PanelAds.h"
#include "game/ui/Pictures.h"
#include "game/ui/PopupThemeRewardPanel.h"
#include "sdk/analytics/AnalyticParamKey.h"

#include <fmt/format.h>

namespace game {
namespace {

// Null when the game play or its map inventory is missing, so callers have one result to check.
const Map* PlayingMap() {
    GamePlay* play = GamePlay::Existing();
    return play && play->MapInventory() ? play->MapInventory()->PlayingMap() : nullptr;
}

}  // namespace

// The four tables are indexed by MapThemeEnum: Toilet, Football, Captain, Dog. For a won Captain
// map, index 2, the boy plays "Resuilt Win Captain" and the girl "Lose". A new theme needs an
// entry in each table, because UpdateUI indexes them without a range check.
EndGamePanel::EndGamePanel()
    : boyVictoryAnimations{"Resuilt Win", "Resuilt Foot Ball", "Resuilt Win Captain", "None"},
      boyFailAnimations{"Lose", "Lose", "Lose", "None"},
      girlVictoryAnimations{"Resuilt Win", "Happy", "Lose", "None"},
      girlFailAnimations{"Hurt cry", "Hurt cry", "Resuilt Win", "None"} {}

void EndGamePanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("notice", notice);
    v.Field("NextButton", NextButton);
    v.Field("SkipButton", SkipButton);
    v.Field("BackButton", BackButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("RetryButton", RetryButton);
    v.Field("WinPointProcessSlider", WinPointProcessSlider);
    v.Field("VictoryPanel", VictoryPanel);
    v.Field("FailPanel", FailPanel);
    v.Field("boyAnimation", boyAnimation);
    v.Field("girlAnimation", girlAnimation);
    v.Field("boyAnimationDataAsset", boyAnimationDataAsset);
    v.Field("girlAnimationDataAsset", girlAnimationDataAsset);
    v.Field("EndGame", EndGame);
    v.Field("ProgressRewardImage", ProgressRewardImage);
    v.Field("ProgressRewardSkinImage", ProgressRewardSkinImage);
    v.Field("rewardStar", rewardStar);
    v.Field("rewardCaption", rewardCaption);
    v.Field("ProgressFill", ProgressFill);
    v.Field("ProgressBackground", ProgressBackground);
    v.Field("ProgressFillImages", ProgressFillImages);
    v.Field("ProgressBackgroundImages", ProgressBackgroundImages);
    v.Field("EndGameImage", EndGameImage);
    v.Field("dogUI", dogUI);
    v.Field("dogAnimation", dogAnimation);
    v.Field("progressValue", progressValue);
    v.Field("winParticle", winParticle);
    v.Field("PopupThemeReward", PopupThemeReward);
    v.Field("WinPointProcess", WinPointProcess);
}

// The progress slider only displays a value, so it is made non-interactive.
void EndGamePanel::Start() {
    // The buttons are bound in the panel's content (their onClick lists this panel's actions).
    if (auto* slider = WinPointProcessSlider.Get()) slider->SetInteractable(false);
    ScalingInfiniteButton();
}

// The reward pulse loops without end, so it has to be stopped here when the panel goes away.
void EndGamePanel::OnDisable() { tweener.Kill(false); }

// A loop count of -1 repeats forever, and Yoyo plays alternate passes backwards, so the button
// grows and shrinks without a jump.
void EndGamePanel::ScalingInfiniteButton() {
    if (auto* skip = SkipButton.Get())
        engine::Tweens::Scale(skip->transform(), SKIP_PULSE_SCALE, SKIP_PULSE_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// Run before either result is shown, so a win and a loss are not visible together.
void EndGamePanel::HideAllSubPanel() {
    if (auto* p = VictoryPanel.Get()) p->SetActive(false);
    if (auto* p = FailPanel.Get()) p->SetActive(false);
}

void EndGamePanel::ShowVictoryPanel() {
    HideAllSubPanel();
    if (auto* p = VictoryPanel.Get()) p->SetActive(true);
    if (winParticle) {
        // A victory shown again before next or replay (fast retries) replaces the confetti
        // rather than leaving the old one behind.
        DestroyWinParticle();
        const engine::TemplateObject& root = winParticle->root();
        // The template's angle is in degrees about the z axis, while glm takes radians: 180
        // becomes about 3.14.
        winParticleObject = engine::Instantiate(winParticle, root.position, glm::angleAxis(glm::radians(root.angle), glm::vec3(0, 0, 1)));
        // Painted over the card but under its buttons: among the card's children, just before
        // the victory buttons (and the home button after them).
        engine::GameObject* confetti = winParticleObject.Get();
        engine::GameObject* buttons = VictoryPanel.Get();
        if (engine::Transform* card = buttons ? buttons->transform().parent() : nullptr; confetti && card) {
            // Parented first, because a sibling index counts among the children of the current
            // parent.
            confetti->transform().SetParent(card, false);
            // Taking the buttons' own index pushes them one place back: with the buttons at 2, the
            // confetti gets 2 and the buttons move to 3.
            confetti->transform().SetSiblingIndex(buttons->transform().GetSiblingIndex());
        }
    }
    UpdateUI(true);
}

void EndGamePanel::ShowFailPanel() {
    HideAllSubPanel();
    if (auto* p = FailPanel.Get()) p->SetActive(true);
    UpdateUI(false);
}

// state is true for a win. The theme decides the skins and, for the girl, the skeleton data; the
// theme and the result together decide the animations.
void EndGamePanel::UpdateUI(bool state) {
    // Hidden before the early return, so the dog of an earlier map does not remain when no map is
    // playing; the Dog case shows it again.
    if (auto* dog = dogUI.Get()) dog->SetActive(false);
    const Map* playing = PlayingMap();
    if (!playing) return;
    const MapThemeEnum t = playing->Theme;
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Existing();
    LevelController* level = play ? play->currentMapController.Get() : nullptr;
    engine::SkeletonGraphic* boy = boyAnimation.Get();
    engine::SkeletonGraphic* girl = girlAnimation.Get();
    std::string boySkin, girlSkin;
    switch (t) {
        case MapThemeEnum::Toilet: {
            if (girl) girl->SetSkeletonData(girlAnimationDataAsset);
            // Only this theme shows the skins the player selected; Football and Captain take
            // theirs from the level's characters. A missing inventory or skin leaves the name
            // empty.
            SkinInventory* skins = manager ? manager->SkinInventory() : nullptr;
            if (skins && skins->BoySkin()) boySkin = skins->BoySkin()->Name();
            if (skins && skins->GirlSkin()) girlSkin = skins->GirlSkin()->Name();
            break;
        }
        case MapThemeEnum::Football:
            if (girl) girl->SetSkeletonData(girlAnimationDataAsset);
            // Both characters wear the thrower's skin here, and without a level both names are
            // empty.
            boySkin = girlSkin = level ? level->ThrowerSkinName() : std::string();
            break;
        case MapThemeEnum::Captain:
            // The girl's graphic gets the boy's skeleton data, so the receiver's skin is looked up
            // in the same data as the thrower's. The Toilet and Football cases set the girl's own
            // data again, which undoes this when the theme changes.
            if (girl) girl->SetSkeletonData(boyAnimationDataAsset);
            boySkin = level ? level->ThrowerSkinName() : std::string();
            girlSkin = level ? level->ReceiverSkinName() : std::string();
            break;
        // The dog carries the result in this theme: the boy and girl get empty skin names and the
        // "None" animations from the tables.
        case MapThemeEnum::Dog:
            if (auto* dog = dogUI.Get()) dog->SetActive(true);
            if (auto* dog = dogAnimation.Get()) {
                dog->SetAnimationName(state ? "Resuilt Win" : "Resuilt Lose");
                dog->Initialize();
            }
            break;
    }
    const auto index = static_cast<std::size_t>(t);
    if (boy) {
        boy->SetInitialSkinName(boySkin);
        boy->SetAnimationName(state ? boyVictoryAnimations[index] : boyFailAnimations[index]);
    }
    if (girl) {
        girl->SetInitialSkinName(girlSkin);
        girl->SetAnimationName(state ? girlVictoryAnimations[index] : girlFailAnimations[index]);
    }
    // Comes last, once the skeleton data, skin and animation name are set, so that the graphics
    // start from the new values.
    if (boy) boy->Initialize();
    if (girl) girl->Initialize();
}

// Takes a fraction and prints up to seven significant digits without trailing zeros: 0.25 gives
// "25%" and 0.125 gives "12.5%".
std::string EndGamePanel::PercentText(float value) { return fmt::format("{:.7g}%", value * 100.0f); }

// Shows how far the win points reach towards the current reward. Captions and star are set again
// on each call with a reward, because ShowEveryRewardCollected replaces them.
void EndGamePanel::UpdateWinPointAccount() {
    GamePlay* play = GamePlay::Existing();
    ProgressReward* reward = play && play->MapRewardInventory() ? play->MapRewardInventory()->PlayingProgressReward() : nullptr;
    if (!reward) {
        // Past the last reward: a full bar that says every reward is collected, not a stale 0 %.
        if (play && play->MapRewardInventory()) ShowEveryRewardCollected();
        return;
    }
    if (auto* caption = rewardCaption.Get()) caption->text = NEXT_REWARD_CAPTION;
    if (auto* star = rewardStar.Get()) star->text = "\u2605";
    GameManager* manager = GameManager::Instance();
    sdk::Account* points = manager && manager->Wallet() ? manager->Wallet()->GetAccountBy(sdk::Currency::WinPoint) : nullptr;
    // Without a manager, wallet or win point account the balance counts as zero.
    const float balance = points ? points->Balance().Value() : 0.0f;
    // A reward priced at nothing is reached at once rather than shown as a division by zero.
    const float value = reward->Price > 0 ? balance / static_cast<float>(reward->Price) : 1.0f;
    // A balance of 30 against a price of 120 gives 0.25: the slider moves there over
    // PROGRESS_SECONDS, while the label reads "25%" at once.
    if (auto* slider = WinPointProcessSlider.Get()) engine::UITweens::Value(*slider, value, PROGRESS_SECONDS);
    if (auto* label = progressValue.Get()) label->text = PercentText(value);
    UpdateMapReward(*reward);
    // A balance equal to the price, such as 120 of 120, divides to exactly 1 and starts the pulse,
    // as does a reward without a price.
    if (value == 1.0f) {
        ProgressRewardImageAnimation();
    } else {
        // Puts the group back to full size and stops a pulse left from an earlier, full bar.
        if (auto* group = WinPointProcess.Get()) group->transform().SetLocalScale(glm::vec3(1.0f));
        tweener.Kill(false);
    }
}

void EndGamePanel::ShowEveryRewardCollected() {
    if (auto* slider = WinPointProcessSlider.Get()) engine::UITweens::Value(*slider, 1.0f, PROGRESS_SECONDS);
    if (auto* label = progressValue.Get()) label->text.clear();
    if (auto* caption = rewardCaption.Get()) caption->text = ALL_COLLECTED_CAPTION;
    if (auto* star = rewardStar.Get()) star->text = "\u2713";
    // The sprite is dropped and the alpha set to 0, so no picture of the last reward stays beside
    // the finished bar.
    for (engine::Image* picture : {ProgressRewardImage.Get(), ProgressRewardSkinImage.Get()})
        if (picture) {
            picture->SetSprite(std::shared_ptr<const engine::Sprite>());
            picture->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
        }
    if (auto* group = WinPointProcess.Get()) group->transform().SetLocalScale(glm::vec3(1.0f));
    tweener.Kill(false);
}

// The two reward pictures follow the reward's theme, while the end image and the bar's pictures
// follow the playing map's theme. Without a playing map only the reward pictures are updated.
void EndGamePanel::UpdateMapReward(const ProgressReward& reward) {
    ShowPicture(ProgressRewardImage.Get(), reward.RewardImage, "EndGamePanel.ProgressRewardImage");
    ShowPicture(ProgressRewardSkinImage.Get(),
                std::string(SKIN_PICTURE_PREFIX) + ThemeCharacterController::SkinNameFor(reward.Theme, SkinType::BOY),
                "EndGamePanel.ProgressRewardSkinImage");
    const Map* playing = PlayingMap();
    if (!playing) return;
    const auto index = static_cast<std::size_t>(playing->Theme);
    auto pick = [index](const std::vector<std::string>& sprites, engine::Image* image, const char* field) {
        // A list too short for the theme leaves the image as it is: with three entries, Dog at
        // index 3 is skipped.
        if (index < sprites.size()) ShowPicture(image, sprites[index], fmt::format("EndGamePanel.{}", field));
    };
    pick(EndGameImage, EndGame.Get(), "EndGameImage");
    pick(ProgressBackgroundImages, ProgressBackground.Get(), "ProgressBackgroundImages");
    pick(ProgressFillImages, ProgressFill.Get(), "ProgressFillImages");
}

void EndGamePanel::ProgressRewardImageAnimation() {
    engine::GameObject* group = WinPointProcess.Get();
    if (!group) return;
    // Reset first, so the pulse starts from full size even if an earlier one left the group in
    // mid-swing.
    group->transform().SetLocalScale(glm::vec3(1.0f));
    tweener = engine::Tweens::Scale(group->transform(), REWARD_PULSE_SCALE, REWARD_PULSE_SECONDS)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

// Offers a theme only while the playing map's theme is not owned and the map's MustOwnTheTheme is
// off. A missing map, inventory, popup or panel means no popup.
void EndGamePanel::ShowPopupThemeReward() {
    const Map* playing = PlayingMap();
    GameManager* manager = GameManager::Instance();
    MapThemeInventory* themes = manager ? manager->MapThemeInventory() : nullptr;
    if (!playing || !themes) return;
    if (themes->IsOwned(playing->Theme) || playing->MustOwnTheTheme) return;
    engine::GameObject* popup = PopupThemeReward.Get();
    if (!popup) return;
    auto* panel = popup->GetComponent<PopupThemeRewardPanel>();
    // Every theme of the next map's kind is owned already: there is nothing to offer.
    if (!panel || !panel->HasOffer()) return;
    // Called while the popup has not yet been activated, so the panel is prepared before it is
    // shown.
    panel->SetWinPointPanel();
    popup->SetActive(true);
}

void EndGamePanel::DestroyWinParticle() {
    if (auto* particle = winParticleObject.Get()) engine::Destroy(particle);
    // Cleared so that a second call finds nothing to destroy.
    winParticleObject = nullptr;
}

// Needs a living GamePlay and GameManager. After a loss only the trigger is fired, and the map's
// progress is left alone.
void EndGamePanel::Lobby() {
    GamePlay* play = GamePlay::Existing();
    if (play->CurrentState.Value() == GamePlayState::Won) {
        // The reward and the mark of the won map, as one step.
        engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
        // Updated while the won map is still the current one. The batch ends with this block,
        // before the lobby trigger fires.
        play->UpdateProcessReward();
        play->MapInventory()->EndCurrentMap();
    }
    GameManager::Instance()->Fire(sdk::GameTrigger::BackToLobbyHome);
}

void EndGamePanel::Next() {
    // The confetti hangs on the card, not on the victory panel, so hiding that panel would not
    // remove it.
    DestroyWinParticle();
    GamePlay::Existing()->OnNextLevel();
}

void EndGamePanel::Replay() {
    DestroyWinParticle();
    GamePlay::Existing()->OnRetry();
}

// ShowFailPanel creates no confetti, so there is none of its own to clear here.
void EndGamePanel::Retry() { GamePlay::Existing()->OnRetry(); }

void EndGamePanel::Skip() {
    const Map* playing = PlayingMap();
    // The callback captures nothing and looks the game play up again, since an ad can end after
    // this panel is gone. Without a playing map the level order is reported as 0.
    ShowRewardedAdOrSay(sdk::AnalyticParamKey::ON_SKIP_LEVEL_PLACEMENT, playing ? playing->order : 0, [] {
        GamePlay* play = GamePlay::Existing();
        if (play) play->OnSkip();
    }, notice.Get());
}

}  // namespace game
