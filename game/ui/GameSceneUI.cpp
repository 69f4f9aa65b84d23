/*
 * Connects the level play's states and messages to the scene's panels. The constructor looks up
 * the GamePlay once and adds its subscriptions to the UI root; the reactions hold the panels
 * handle and not the GameSceneUI object. Entering a state is followed through CurrentState and
 * leaving one through PreviousState. The end panel differs: a message opens it, and leaving Won or
 * Lost hides it.
 */
#include "game/ui/GameSceneUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/reactive/EventBroker.h"
#include "game/settings/Settings.h"
#include "game/gameplay/events/PanelUIEvent.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/manager/GameManager.h"
#include "game/ui/EndGamePanel.h"
#include "game/ui/GamePlayingPanel.h"

namespace game {
namespace {

using Panels = sdk::AbstractSceneUI::Panels;

// Uses GetOrAddPanel and not ShowPanel, because changing the pulse is no request to show the
// panel. Null if the panel of that name has another type.
GamePlayingPanel* PlayingPanelOf(Panels& panels) {
    return dynamic_cast<GamePlayingPanel*>(panels.GetOrAddPanel(GameSceneUI::GAME_PLAYING_PANEL));
}

EndGamePanel* ShowEndGamePanel(Panels& panels) {
    return dynamic_cast<EndGamePanel*>(panels.ShowPanel(GameSceneUI::END_GAME_PANEL));
}

// The end-of-level message comes from a routine that a retry within its second does not stop;
// a message for a state the level play has already left would open the panel over aiming.
bool StillIn(GamePlayState state) {
    GamePlay* play = engine::GameObject::FindObjectOfType<GamePlay>();
    return play && play->CurrentState.Value() == state;
}

void WinSequence(Panels& panels) {
    // Passing this check also proves that a GamePlay was found, which the sound call below relies
    // on.
    if (!StillIn(GamePlayState::Won)) return;
    if (GameManager* manager = GameManager::Instance())
        manager->PlaySound(GamePlay::Existing()->AudioSource(), manager->SoundClip(Settings::WinSound), false);
    if (EndGamePanel* panel = ShowEndGamePanel(panels)) {
        panel->ShowPopupThemeReward();
        panel->ShowVictoryPanel();
        panel->UpdateWinPointAccount();
    }
}

void FailSequence(Panels& panels) {
    if (!StillIn(GamePlayState::Lost)) return;
    if (EndGamePanel* panel = ShowEndGamePanel(panels)) {
        panel->ShowFailPanel();
        panel->UpdateWinPointAccount();
    }
}

}  // namespace

// Without a GamePlay in the scene nothing is subscribed, and the panels stay untouched by this
// class.
GameSceneUI::GameSceneUI(std::string sceneUIName) : AbstractSceneUI(std::move(sceneUIName)) {
    GamePlay* play = engine::GameObject::FindObjectOfType<GamePlay>();
    if (!play) return;
    const auto panels = this->panels();
    auto message = [&](const char* name, void (*reaction)(Panels&)) {
        // Copied into a string that the filter owns, so events are compared by their text and not
        // by pointer.
        const std::string wanted = name;
        AddToRoot(engine::EventBroker::Receive<PanelUIEvent>()
                      .Where([wanted](const PanelUIEvent& e) { return e.PanelEventName == wanted; })
                      .Subscribe([panels, reaction](const PanelUIEvent&) { reaction(*panels); }));
    };
    auto on = [&](const engine::ObservableValue<GamePlayState>& value, GamePlayState state, auto reaction) {
        AddToRoot(value.Where([state](GamePlayState s) { return s == state; })
                      .Subscribe([panels, reaction](GamePlayState) { reaction(*panels); }));
    };
    using S = GamePlayState;
    message("Won", WinSequence);
    on(play->PreviousState, S::Aiming, [](Panels& p) {
        if (GamePlayingPanel* panel = PlayingPanelOf(p)) panel->DisableButtonTipAnimation();
    });
    // The pulse starts as InitMap is left and stops as Aiming is left. A return to Aiming that
    // does not pass through InitMap therefore starts no new pulse here.
    on(play->PreviousState, S::InitMap, [](Panels& p) {
        if (GamePlayingPanel* panel = PlayingPanelOf(p)) panel->EnableButtonTipAnimation();
    });
    on(play->PreviousState, S::Won, [](Panels& p) { p.HidePanel(END_GAME_PANEL); });
    message("Lost", FailSequence);
    on(play->PreviousState, S::Lost, [](Panels& p) { p.HidePanel(END_GAME_PANEL); });
    on(play->CurrentState, S::Aiming, [](Panels& p) { p.ShowPanel(GAME_PLAYING_PANEL); });
    on(play->PreviousState, S::Running, [](Panels& p) { p.HidePanel(GAME_PLAYING_PANEL); });
}

}  // namespace game
