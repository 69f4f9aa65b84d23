#pragma once
// The level host of the level-editing scene: creates the level template of the stored level number
// and dresses it as the game scene would dress its map.
#include "engine/core/Object.h"
#include "sdk/manager/SceneSingleton.h"

namespace game {

class LevelController;
class Map;

class GameController : public sdk::SceneSingleton<GameController> {
public:
    static constexpr const char* LEVEL_TEMPLATE_PREFIX = "Levels/LevelController";
    enum class STATE { READY = 0, AIMING = 1, PLAYING = 2, WAITING = 3, WIN = 4, GAMEOVER = 5 };

    LevelController* CurrentLevel() const;
    // The level index shown: the stored "CurrentLevel" brought among the templates (see
    // LevelTemplates::Wrap); the template is levelIndex + 1.
    int levelIndex = 0;
    STATE currentState() const { return currentState_; }
    // The number of the level template shown (levelIndex + 1); 0 when there is no template at all.
    int LevelNumber() const { return templateCount_ > 0 ? levelIndex + 1 : 0; }
    int TemplateCount() const { return templateCount_; }
    // The registry's map made from the template shown; none when no map is (or there is no registry).
    const Map* ShownMap() const { return shownMap_; }

protected:
    void OnAwake() override;

private:
    // Theme tiles, camera background, characters and tip line for the shown map's own theme.
    void Dress(LevelController& level);

    engine::Ref<LevelController> currentLevel_;
    STATE currentState_ = STATE::READY;
    int templateCount_ = 0;
    const Map* shownMap_ = nullptr;
};

}  // namespace game
