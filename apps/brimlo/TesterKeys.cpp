#include "TesterKeys.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <utility>
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/reactive/EventBroker.h"
#include "game/gameplay/events/PanelUIEvent.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/editing/MapEditor.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/manager/GameManager.h"

namespace brimlo {

void TesterKeys::Start() {
    engine::EventBroker::Receive<game::PanelUIEvent>()
        .Subscribe([this](const game::PanelUIEvent& e) { pendingResult_ = e.PanelEventName; })
        .AddTo(gameObject());
}

void TesterKeys::Update() {
    // The level-editing scene, for authors; its own buttons step through the level templates.
    if (engine::Input::keyDown('e') && engine::SceneManager::GetActiveScene().name() != game::MapEditor::EDIT_SCENE) {
        engine::SceneManager::LoadScene(game::MapEditor::EDIT_SCENE);
        return;
    }
    game::GameManager* manager = game::GameManager::Instance();
    if (manager && manager->CurrentState && manager->CurrentState->Value() == sdk::GameState::LobbyHome &&
        engine::SceneManager::GetActiveScene().name() == game::GameManager::LOBBY_SCENE &&
        manager->CanFire(sdk::GameTrigger::Play))
        manager->Fire(sdk::GameTrigger::Play);

    game::GamePlay* play = game::PlayDriver::Play();
    if (!play) return;
    using game::GamePlayState;
    using game::GamePlayTrigger;
    const GamePlayState state = play->CurrentState.Value();
    // An end-of-level panel, once there is one, takes over from here.
    if (!pendingResult_.empty()) {
        const std::string result = std::exchange(pendingResult_, {});
        if (!engine::GameObject::Find("EndGamePanel")) {
            if (result == "Won" && state == GamePlayState::Won) play->OnNextLevel();
            if (result == "Lost" && state == GamePlayState::Lost) play->OnRetry();
            return;
        }
    }
    if (engine::Input::keyDown('r') && play->CanFire(GamePlayTrigger::Retry)) play->OnRetry();
    if (engine::Input::keyDown('n')) {
        // After a win the level's own next step; before it, a skip (which pays its win point, as a
        // skip does) and the retry that loads the next map.
        if (state == GamePlayState::Won) {
            play->OnNextLevel();
        } else if (play->CanFire(GamePlayTrigger::SkipLevel)) {
            play->Fire(GamePlayTrigger::SkipLevel);
            play->OnRetry();
        }
    }
    if (engine::Input::keyDown('p') && play->CanFire(GamePlayTrigger::Retry)) play->OnPreviousLevel();
}

}  // namespace brimlo
