/*
 * Drives the controls laid over a level in play. Start subscribes to the level play's state, which
 * switches the lobby and skip buttons, and to LoadMapEvent, which rewrites the level number; both
 * end with the panel's object. The button actions turn presses into triggers or calls on the level
 * play and the app, with skip and tip acting only from the callback of a rewarded ad. CoveredRects
 * stands apart from this flow: it walks the panel's object tree and reports the screen areas that
 * the controls take up.
 */
#include "game/ui/GamePlayingPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/EventBroker.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/events/LoadMapEvent.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/ui/NoticeLabel.h"
#include "game/ui/PanelAds.h"
#include "sdk/analytics/AnalyticParamKey.h"

#include <algorithm>
#include <cmath>

namespace game {

void GamePlayingPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("backButton", backButton);
    v.Field("tipButton", tipButton);
    v.Field("replayButton", replayButton);
    v.Field("nextButton", nextButton);
    v.Field("backLevelButton", backLevelButton);
    v.Field("audioSource", audioSource);
    v.Field("levelValue", levelValue);
    v.Field("soundOnOffButton", soundOnOffButton);
    v.Field("notice", notice);
}

void GamePlayingPanel::Start() {
    // The buttons are bound in the panel's content (their onClick lists this panel's actions).
    GameManager* manager = GameManager::Instance();
    const bool marketing = manager && manager->IS_MKT_RELEASE;
    if (auto* b = backLevelButton.Get()) b->gameObject().SetActive(marketing);
    if (auto* b = soundOnOffButton.Get()) b->gameObject().SetActive(marketing);

    // Start needs an existing GamePlay: it is dereferenced at once for the subscriptions.
    GamePlay* play = GamePlay::Existing();
    using S = GamePlayState;
    // The two filters are exact opposites, so any state passes one of them: Running hides the
    // buttons and every other state shows them.
    play->CurrentState.Where([](S s) { return s == S::Running; })
        .Subscribe([this](S) { EnableLobbyAndSkipButton(false); })
        .AddTo(gameObject());
    play->CurrentState.Where([](S s) { return s != S::Running; })
        .Subscribe([this](S) { EnableLobbyAndSkipButton(true); })
        .AddTo(gameObject());

    if (auto* label = levelValue.Get()) {
        const Map* playing = play->MapInventory() ? play->MapInventory()->PlayingMap() : nullptr;
        // Past the last map the number keeps counting from the size of the map list: with 50
        // entries in MapOrders and levelHigherThanMax at 3 the label reads 53. If the resources
        // are not there, the playing map's own order is used.
        if (manager && manager->isComeMaxLevel() && manager->Resources())
            label->text = std::to_string(static_cast<int>(manager->Resources()->MapOrders.size()) + manager->levelHigherThanMax);
        else if (playing)
            label->text = std::to_string(playing->order);
    }
    // The text set above serves the map already playing at start; later loads bring their text
    // ready-made in the event.
    engine::EventBroker::Receive<LoadMapEvent>()
        .Subscribe([this](const LoadMapEvent& e) {
            if (auto* label = levelValue.Get()) label->text = e.levelText;
        })
        .AddTo(gameObject());
}

namespace {

// Shown once its panel is: active itself and every parent below the panel.
bool ShownWithPanel(const engine::GameObject& go, const engine::GameObject& panel) {
    // The walk stops at the panel without testing the panel's own flag, which lets a panel that is
    // still hidden be measured.
    for (const engine::GameObject* at = &go; at && at != &panel;) {
        if (!at->activeSelf()) return false;
        const engine::Transform* up = at->transform().parent();
        at = up ? &up->gameObject() : nullptr;
    }
    return true;
}

// Depth first, and each branch ends at its first visible image. An inactive object or a notice
// ends its branch too, with nothing added.
void AddCovered(const engine::GameObject& go, const engine::GameObject& panel, const engine::GameObject* tip,
                std::vector<engine::Rect>& out) {
    // A passing message is not a control the level must keep clear of.
    if (!ShownWithPanel(go, panel) || go.GetComponent<NoticeLabel>()) return;
    const auto* image = go.GetComponent<engine::Image>();
    // A fully transparent image adds no rectangle of its own, but its children are still searched.
    if (image && image->color.a > 0.0f) {
        const engine::UIFrame frame = engine::UIFrameOf(go, engine::Screen::size());
        engine::Rect rect = frame.screenRect();
        if (&go == tip) {
            // At the pulse's largest scale, about the pivot, whatever scale it has now.
            const glm::vec2 now(go.transform().localScale());
            const glm::vec2 pivot = frame.pivotPoint();
            // The factor from the present scale to the largest: at rest scale 1.25 it is 2 / 1.25
            // = 1.6. The lower bound of 0.001 keeps the division finite when the button is scaled
            // to zero.
            const glm::vec2 grow(GamePlayingPanel::TIP_PULSE_SCALE / std::max(std::abs(now.x), 1e-3f),
                                 GamePlayingPanel::TIP_PULSE_SCALE / std::max(std::abs(now.y), 1e-3f));
            // Each corner moves away from the pivot by that factor: with the pivot at x = 100,
            // edges at 60 and 140 become 36 and 164.
            rect = {pivot + (rect.min - pivot) * grow, pivot + (rect.max - pivot) * grow};
        }
        out.push_back(rect);
        return;  // its children lie on it
    }
    for (const engine::Transform* child : go.transform().children()) AddCovered(child->gameObject(), panel, tip, out);
}

}  // namespace

void GamePlayingPanel::CoveredRects(std::vector<engine::Rect>& out) const {
    out.clear();
    const engine::Button* tip = tipButton.Get();
    // Begins at the children, so an image on the panel object itself is not counted.
    for (const engine::Transform* child : gameObject().transform().children())
        AddCovered(child->gameObject(), gameObject(), tip ? &tip->gameObject() : nullptr, out);
}

// Switches the whole objects off, so that CoveredRects also leaves these buttons out while they
// are hidden.
void GamePlayingPanel::EnableLobbyAndSkipButton(bool isEnable) {
    if (auto* b = backButton.Get()) b->gameObject().SetActive(isEnable);
    if (auto* b = nextButton.Get()) b->gameObject().SetActive(isEnable);
}

void GamePlayingPanel::EnableButtonTipAnimation() {
    engine::Button* tip = tipButton.Get();
    if (!tip) return;
    // The loop count of -1 gives the pulse no end of its own; it runs until
    // DisableButtonTipAnimation kills it. Started from the resting scale, the button swings
    // between 1.25 and 2.
    engine::Tweens::Scale(tip->transform(), TIP_PULSE_SCALE, TIP_PULSE_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(TIP_PULSE_DELAY);
}

void GamePlayingPanel::DisableButtonTipAnimation() {
    engine::Button* tip = tipButton.Get();
    if (!tip) return;
    // The kill leaves the button at whatever size the swing had reached, so the scale is set after
    // it; set earlier, it could be overwritten by the tween still running.
    engine::Tweens::Kill(tip->transform(), false);
    tip->transform().SetLocalScale(glm::vec3(TIP_REST_SCALE));
}

int GamePlayingPanel::PlayingOrder() {
    GamePlay* play = GamePlay::Existing();
    const Map* playing = play && play->MapInventory() ? play->MapInventory()->PlayingMap() : nullptr;
    return playing ? playing->order : 0;
}

void GamePlayingPanel::TapSound() {
    if (GameManager* manager = GameManager::Instance()) manager->PlayUITapSound(audioSource.Get());
}

void GamePlayingPanel::Lobby() {
    // Order 1, the first map, gets no ad, and neither does order 0, which stands for no map.
    if (const int order = PlayingOrder(); order > 1) ShowInterstitialAd(order, sdk::AnalyticParamKey::BACK_TO_LOBBY_PLACEMENT);
    TapSound();
    GameManager::Instance()->Fire(sdk::GameTrigger::BackToLobbyHome);
}

void GamePlayingPanel::Replay() {
    TapSound();
    GamePlay::Existing()->Fire(GamePlayTrigger::Retry);
}

void GamePlayingPanel::Skip() {
    // The panel may be gone when the reward arrives (the video covers the game, not the scene).
    engine::Ref<GamePlayingPanel> self(this);
    ShowRewardedAdOrSay(sdk::AnalyticParamKey::ON_SKIP_LEVEL_PLACEMENT, PlayingOrder(), [self] {
        if (GamePlayingPanel* panel = self.Get()) panel->TapSound();
        // Looked up when the reward arrives instead of being captured at the press. The skip goes
        // through even if the panel is gone; only the tap sound depends on the panel.
        GamePlay* play = GamePlay::Existing();
        if (play) play->OnSkip();
    }, notice.Get());
}

void GamePlayingPanel::Tip() {
    GamePlay* play = GamePlay::Existing();
    // The flight is abandoned whether or not a video is ready, so the tip shows while aiming.
    if (play->CurrentState.Value() == GamePlayState::Running) play->Fire(GamePlayTrigger::Retry);
    engine::Ref<GamePlayingPanel> self(this);
    ShowRewardedAdOrSay(sdk::AnalyticParamKey::ENABLE_TIP_LINE, PlayingOrder(), [self] {
        if (GamePlayingPanel* panel = self.Get()) panel->TapSound();
        GamePlay* play = GamePlay::Existing();
        // The map controller is also read at reward time, so the line appears on the map current
        // then; without a level play or a controller nothing is shown.
        if (LevelController* level = play ? play->currentMapController.Get() : nullptr) level->ShowLineTip();
    }, notice.Get());
}

void GamePlayingPanel::Back() { GamePlay::Existing()->OnPreviousLevel(); }

void GamePlayingPanel::OnOffSound() {
    GameManager* manager = GameManager::Instance();
    manager->ConfigBGSound();
    // Read after ConfigBGSound has run, so the picture matches the state that call leaves behind:
    // the name ends in "On" or "Off".
    const std::string name = std::string(SOUND_SPRITE) + (manager->isBGSoundOn() ? "On" : "Off");
    // The pivot is changed on a copy, which leaves the sprite returned by FromTexture as it was.
    auto sprite = std::make_shared<engine::Sprite>(*engine::Sprite::FromTexture(engine::Textures::Get(name)));
    sprite->pivot = {0.0f, 0.0f};
    if (auto* image = soundOnOffButton ? soundOnOffButton->gameObject().GetComponent<engine::Image>() : nullptr)
        image->SetSprite(std::move(sprite));
}

}  // namespace game
