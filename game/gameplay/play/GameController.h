#pragma once
// The level host of the level-editing scene: creates the level template of the stored level number.
#include "engine/core/Object.h"
#include "sdk/game/SceneSingleton.h"

namespace game {

class LevelController;

class GameController : public sdk::SceneSingleton<GameController> {
public:
    static constexpr const char* LEVEL_TEMPLATE_PREFIX = "Levels/LevelController";
    enum class STATE { READY = 0, AIMING = 1, PLAYING = 2, WAITING = 3, WIN = 4, GAMEOVER = 5 };

    LevelController* CurrentLevel() const;
    // The stored level number ("CurrentLevel") read when the host was created; template levelIndex + 1.
    int levelIndex = 0;
    STATE currentState() const { return currentState_; }

protected:
    void OnAwake() override;

private:
    engine::Ref<LevelController> currentLevel_;
    STATE currentState_ = STATE::READY;
};

}  // namespace game
