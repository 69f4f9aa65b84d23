#include "game/ui/LevelSceneStart.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/LevelChoice.h"

#include <fmt/format.h>

namespace game {

void LevelSceneStart::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        // The lobby scene brings the manager with it.
        LevelChoice::Take();
        engine::Debug::Log("Game: no game manager; back to the lobby");
        engine::SceneManager::LoadScene(GameManager::LOBBY_SCENE);
        return;
    }
    // The level play of the game scene takes the choice: the player's marks stay as they are.
    if (manager->CanFire(sdk::GameTrigger::Play)) {
        manager->Fire(sdk::GameTrigger::Play);
        return;
    }
    LevelChoice::Take();
    engine::Debug::Log(fmt::format("Game: play cannot start from {}; back to the lobby",
                                   sdk::EnumName(manager->CurrentState->Value())));
    if (manager->CanFire(sdk::GameTrigger::BackToLobbyHome))
        manager->Fire(sdk::GameTrigger::BackToLobbyHome);
    else
        engine::SceneManager::LoadScene(GameManager::LOBBY_SCENE);
}

}  // namespace game
