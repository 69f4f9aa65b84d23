#pragma once
// The controller of the game scene: the level-play machine, the level object of the playing map,
// its background and characters, and everything that follows a win or a loss.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/ObservableValue.h"
#include "engine/state/StateMachine.h"
#include "game/gameplay/play/GamePlayState.h"
#include "game/map/MapInventory.h"
#include "game/reward/ProgressRewardInventory.h"
#include "game/theme/MapThemeEnum.h"
#include "sdk/manager/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace game {

class LevelController;

class GamePlay : public sdk::SceneSingleton<GamePlay> {
public:
    using PlayStateMachine = engine::StateMachine<GamePlayState, GamePlayTrigger>;

    // Seconds between entering Won or Lost and the end-of-level message.
    static constexpr float _delayTime = 1.0f;
    // Placements of the interstitial that may follow a level.
    static constexpr const char* LEVEL_WIN = "level_win";
    static constexpr const char* LEVEL_LOSE = "level_lose";

    GamePlay();
    ~GamePlay() override;

    // The state the machine is in, and the source of its last transition.
    engine::ObservableValue<GamePlayState> CurrentState{GamePlayState::InitMap};
    engine::ObservableValue<GamePlayState> PreviousState{GamePlayState::InitMap};

    // The LevelController of the level object now shown; none between a failed load and the next.
    engine::Ref<LevelController> currentMapController;
    // The on-screen joystick: shown while a level is loaded, hidden on a win or a loss.
    engine::Ref<engine::GameObject> _joystick;

    // An unpermitted trigger throws engine::InvalidOperationError and changes nothing.
    void Fire(GamePlayTrigger trigger);
    bool CanFire(GamePlayTrigger trigger) const;

    // Each player step is one batch of stored writes: a kill at any moment leaves the progress as
    // it was before the step or as it is after it.
    void OnRetry();
    void OnNextLevel();
    void OnPreviousLevel();
    // The skip (its win point, marks and reward) and the retry that loads the next map.
    void OnSkip();
    // Claims the current progress reward when the win-point balance covers its price.
    void UpdateProcessReward();

    engine::AudioSource* AudioSource() const;
    class MapInventory* MapInventory() const { return mapInventory_.get(); }
    ProgressRewardInventory* MapRewardInventory() const { return mapRewardInventory_.get(); }
    // The level object now shown.
    engine::GameObject* currentMap() const { return currentMap_.Get(); }
    // Direction of the next map load: the next map, or the previous one.
    bool isNextLevel() const { return isNextLevel_; }
    // The level number the last LoadMapEvent showed; empty before the first map.
    const std::string& levelText() const { return levelText_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnAwake() override;
    PlayStateMachine& StateMachine() { return *stateMachine_; }

private:
    using PanelCallback = std::function<void(std::string, GamePlayState)>;

    void Configure();
    void LoadMap();
    void DestroyCurrentAndLoadMap();
    // Creates the playing map's level object; a bad level template is reported and leaves none.
    void CreateLevelObject();
    void SetBackground(MapThemeEnum themeMap);
    // Frames the level object with the camera, clear of the screen's controls.
    void FrameLevel();
    void OnGameWon();
    void OnGameLost();
    void OnSkipLevel();
    void UpdateWallet();
    // The level events of the analytics: each attempt that reaches Aiming, and its win or loss.
    void LogLevelStart() const;
    void LogLevelResult(GamePlayState result) const;
    // The selector's unlock count: levels reached, the playing map's order plus one, never less.
    void RecordLevelReached();
    void ShowAds(const std::string& placement, GamePlayState state);
    engine::Coroutine SendMessageEventUI(float delayTime, GamePlayState gamePlayState, PanelCallback onGamePlayState);
    // Plays a sound of the registry on the level's audio source when there is a game manager.
    void PlayLevelSound(const std::string& soundName);
    MapThemeEnum DefaultThemeType() const;
    engine::Camera* MainCamera();

    engine::Ref<engine::GameObject> currentMap_;
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<engine::Camera> mainCamera_;
    const engine::Color DOG_BACKGROUND;
    const engine::Color FOOTBALL_BACKGROUND;
    const engine::Color DEFAULT_BACKGROUND;
    std::unique_ptr<PlayStateMachine> stateMachine_;
    std::unique_ptr<class MapInventory> mapInventory_;
    std::unique_ptr<ProgressRewardInventory> mapRewardInventory_;
    bool isNextLevel_;
    std::string levelText_;
    int levelNumber_ = 0;  // the number levelText_ shows
};

}  // namespace game
