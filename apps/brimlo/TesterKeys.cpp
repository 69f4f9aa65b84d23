#include "TesterKeys.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/editing/MapEditor.h"
#include "game/gameplay/play/GamePlay.h"

namespace brimlo {

void TesterKeys::Update() {
    // The level-editing scene, for authors; its own buttons step through the level templates.
    if (engine::Input::keyDown('e') && engine::SceneManager::GetActiveScene().name() != game::MapEditor::EDIT_SCENE) {
        engine::SceneManager::LoadScene(game::MapEditor::EDIT_SCENE);
        return;
    }
    game::GamePlay* play = game::PlayDriver::Play();
    if (!play) return;
    using game::GamePlayState;
    using game::GamePlayTrigger;
    const GamePlayState state = play->CurrentState.Value();
    if (engine::Input::keyDown('r') && play->CanFire(GamePlayTrigger::Retry)) play->OnRetry();
    if (engine::Input::keyDown('n')) {
        // After a win the level's own next step; before it, a skip (which pays its win point, as a
        // skip does) and the retry that loads the next map.
        if (state == GamePlayState::Won) {
            play->OnNextLevel();
        } else if (play->CanFire(GamePlayTrigger::SkipLevel)) {
            play->OnSkip();
        }
    }
    if (engine::Input::keyDown('p') && play->CanFire(GamePlayTrigger::Retry)) play->OnPreviousLevel();
}

}  // namespace brimlo
