#include "game/ui/LevelSceneStart.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/resources/GameResources.h"
#include "game/ui/LevelChoice.h"

#include <fmt/format.h>

namespace game {

bool LevelSceneStart::PlaceMarksFor(int order) {
    GameManager* manager = GameManager::Instance();
    GameResources* registry = manager ? manager->Resources() : nullptr;
    if (!registry) return false;
    std::int32_t target = 0, before = 0;
    for (const auto& [id, mapOrder] : registry->MapOrders) {
        if (mapOrder == order) target = id;
        if (mapOrder == order - 1) before = id;
    }
    if (target == 0) return false;
    for (const auto& [id, settings] : registry->AllMapSettings) settings->map.DeActivate();
    if (before != 0) registry->AllMapSettings.At(before)->map.Activate();
    return true;
}

void LevelSceneStart::Start() {
    const std::optional<int> level = LevelChoice::Take();
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        // The lobby scene brings the manager with it.
        engine::Debug::Log("Game: no game manager; back to the lobby");
        engine::SceneManager::LoadScene(GameManager::LOBBY_SCENE);
        return;
    }
    if (level && !PlaceMarksFor(*level + 1))
        engine::Debug::Log(fmt::format("Game: no map has the order {}; play goes on from the stored place", *level + 1));
    if (manager->CanFire(sdk::GameTrigger::Play)) {
        manager->Fire(sdk::GameTrigger::Play);
        return;
    }
    engine::Debug::Log(fmt::format("Game: play cannot start from {}; back to the lobby",
                                   sdk::EnumName(manager->CurrentState->Value())));
    if (manager->CanFire(sdk::GameTrigger::BackToLobbyHome))
        manager->Fire(sdk::GameTrigger::BackToLobbyHome);
    else
        engine::SceneManager::LoadScene(GameManager::LOBBY_SCENE);
}

}  // namespace game
