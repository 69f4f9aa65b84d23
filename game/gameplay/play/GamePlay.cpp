/*
 * Runs each attempt at a level through a state machine: InitMap, Aiming, Running, then Won or
 * Lost, with Retry leading back to InitMap. The work hangs on the machine's actions: entering
 * InitMap replaces the level object and fires Start itself, so a load goes straight on to Aiming,
 * while Won and Lost trigger sounds, animations and the delayed end message. Player steps first
 * update the map inventory and the load direction in isNextLevel_, then fire Retry to load
 * accordingly. Their stored writes are gathered in batches, which may be nested.
 */
#include "game/gameplay/play/GamePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reactive/EventBroker.h"
#include "engine/render/Camera.h"
#include "game/settings/Settings.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/events/LoadMapEvent.h"
#include "game/gameplay/events/PanelUIEvent.h"
#include "game/gameplay/visuals/ViewportScaler.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/visuals/SwitchTheme.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/LevelChoice.h"
#include "sdk/ads/IInterstitialRequester.h"
#include "sdk/analytics/AnalyticsService.h"

#include <fmt/format.h>

namespace game {

namespace {

using Batch = engine::PreferenceStore::Batch;
engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }

}  // namespace

GamePlay::GamePlay()
    : DOG_BACKGROUND{ThemeBackground(MapThemeEnum::Dog)},
      FOOTBALL_BACKGROUND{ThemeBackground(MapThemeEnum::Football)},
      DEFAULT_BACKGROUND{ThemeBackground(MapThemeEnum::Toilet)},
      isNextLevel_(true) {}

GamePlay::~GamePlay() = default;

void GamePlay::VisitFields(engine::FieldVisitor& v) {
    v.Field("AudioSource", audioSource_);
    v.Field("_joystick", _joystick);
}

engine::AudioSource* GamePlay::AudioSource() const { return audioSource_.Get(); }

// OnAwake has to build the machine first; until then this throws, while CanFire just answers
// false.
void GamePlay::Fire(GamePlayTrigger trigger) {
    if (!stateMachine_)
        throw engine::InvalidOperationError(
            fmt::format("GamePlay.Fire({}): the level-play machine is not built", EnumName(trigger)));
    stateMachine_->Fire(trigger);
}

bool GamePlay::CanFire(GamePlayTrigger trigger) const { return stateMachine_ && stateMachine_->CanFire(trigger); }

// The level selector counts from 0 and map orders from 1, so a chosen 4 asks for the map of order
// 5.
void GamePlay::OnAwake() {
    mainCamera_ = engine::Camera::main();
    stateMachine_ = std::make_unique<PlayStateMachine>(GamePlayState::InitMap);
    // Current first, so that CurrentState subscribers run before PreviousState subscribers.
    stateMachine_->OnTransitioned([this](const PlayStateMachine::Transition& t) {
        CurrentState.SetValue(t.destination);
        PreviousState.SetValue(t.source);
    });
    GameResources& registry = GameManager::CurrentResources();
    mapInventory_ = std::make_unique<class MapInventory>(registry.Maps(), GameManager::PlaySession());
    mapRewardInventory_ = std::make_unique<ProgressRewardInventory>(registry.Rewards());
    // A level chosen in the level selector is played first.
    if (const std::optional<int> chosen = LevelChoice::Take())
        if (!mapInventory_->ChooseLevel(*chosen + 1))
            engine::Debug::Log(fmt::format("Game: no map has the order {}; play goes on from the stored place", *chosen + 1));
    Configure();
    // This must come last: activation loads the first map at once, which needs the configured
    // transitions and both inventories.
    stateMachine_->Activate();
}

// Permit changes the state and runs the target's entry action. InternalTransition runs its own
// action and stays in the state, so skipping or asking for the next level loads nothing by itself;
// the Retry fired afterwards does.
void GamePlay::Configure() {
    using S = GamePlayState;
    using T = GamePlayTrigger;
    auto& m = *stateMachine_;
    m.Configure(S::InitMap).Permit(T::Start, S::Aiming);
    m.Configure(S::Aiming).Permit(T::Throw, S::Running);
    m.Configure(S::Aiming).InternalTransition(T::SkipLevel, [this] { OnSkipLevel(); });
    m.Configure(S::Aiming).Permit(T::Retry, S::InitMap);
    m.Configure(S::Running).Permit(T::Win, S::Won);
    m.Configure(S::Running).Permit(T::Lose, S::Lost);
    m.Configure(S::Running).InternalTransition(T::SkipLevel, [this] { OnSkipLevel(); });
    m.Configure(S::Running).Permit(T::Retry, S::InitMap);
    // NextLevel is accepted only in Won. It ends the map, while OnNextLevel takes care of the
    // direction, the reward and the load.
    m.Configure(S::Won).InternalTransition(T::NextLevel, [this] { mapInventory_->EndCurrentMap(); });
    m.Configure(S::Won).Permit(T::Retry, S::InitMap);
    m.Configure(S::Lost).InternalTransition(T::SkipLevel, [this] { OnSkipLevel(); });
    m.Configure(S::Lost).Permit(T::Retry, S::InitMap);

    m.Configure(S::InitMap).OnEntry([this] { DestroyCurrentAndLoadMap(); });
    m.Configure(S::Aiming).OnEntry([this] { LogLevelStart(); });
    m.Configure(S::Won).OnEntry([this] { OnGameWon(); });
    m.Configure(S::Lost).OnEntry([this] { OnGameLost(); });
    // Only the first map of the scene loads through activation; later entries load by the entry action.
    m.Configure(S::InitMap).OnActivate([this] { LoadMap(); });
}

// Runs through activation for the first map and through DestroyCurrentAndLoadMap for later ones.
// The inventory must have a playing map after the load step, since the pointer is dereferenced
// without a test; the level object may be missing, so its users check for it.
void GamePlay::LoadMap() {
    Batch batch(Store());  // the endless phase's mark, when this load enters it
    if (auto* joystick = _joystick.Get()) joystick->SetActive(true);
    if (isNextLevel_)
        mapInventory_->LoadNextMapToPlay();
    else
        mapInventory_->LoadPreviousMapToPlay();
    mapRewardInventory_->LoadNextReward();
    GameManager* manager = GameManager::Instance();
    if (manager && manager->MapThemeInventory()) manager->MapThemeInventory()->LoadActivatedTheme();

    const Map& playing = *mapInventory_->PlayingMap();
    CreateLevelObject();
    SetBackground(playing.Theme);
    FrameLevel();
    if (auto* level = currentMapController.Get()) level->SetCharacter(playing.Theme == DefaultThemeType());

    // Past the last level the count goes on, except in a replay: with maxLevel 100 and
    // levelHigherThanMax 3 the player sees 103, whatever the order of the map being played.
    const int shown = manager && manager->isComeMaxLevel() && !mapInventory_->Replaying()
                          ? mapInventory_->maxLevel + manager->levelHigherThanMax
                          : playing.order;
    levelNumber_ = shown;
    levelText_ = std::to_string(shown);
    engine::EventBroker::Publish(LoadMapEvent{{}, levelText_});
    // Start comes last because entering Aiming logs the attempt with levelNumber_, which must
    // already belong to the new map.
    Fire(GamePlayTrigger::Start);
}

void GamePlay::CreateLevelObject() {
    const Map& playing = *mapInventory_->PlayingMap();
    // Cleared first, so that a failure in the guarded part cannot leave references to an earlier
    // level.
    currentMap_ = nullptr;
    currentMapController = nullptr;
    // A broken level must not leave the player stuck before aiming: it is reported, the attempt
    // goes on without a level object, and skip, previous and the lobby still work.
    engine::Guarded(fmt::format("GamePlay.LoadMap: level '{}' of map '{}'", playing.MapPrefab, playing.Name()), [&] {
        auto level = engine::Resources::Require<engine::ObjectTemplate>(playing.MapPrefab);
        engine::GameObject* map = engine::Instantiate(level);
        // Stored before the controller is checked, so that an object failing that check is still
        // destroyed by the next load.
        currentMap_ = map;
        currentMapController = map->GetComponent<LevelController>();
        if (!currentMapController)
            throw engine::ContentError(
                fmt::format("{}: the root object '{}' carries no LevelController", level->file(), level->root().name));
        currentMapController->PlayedBy(*this);
        map->AddComponent<SwitchTheme>();
    });
}

// The references are dropped together with the old object, so the inventory and theme steps of
// LoadMap cannot reach it through them.
void GamePlay::DestroyCurrentAndLoadMap() {
    if (auto* map = currentMap_.Get()) engine::Destroy(map);
    currentMap_ = nullptr;
    currentMapController = nullptr;
    LoadMap();
}

void GamePlay::SetBackground(MapThemeEnum themeMap) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    switch (themeMap) {
        case MapThemeEnum::Dog: camera->backgroundColor = DOG_BACKGROUND; break;
        case MapThemeEnum::Football: camera->backgroundColor = FOOTBALL_BACKGROUND; break;
        default: camera->backgroundColor = DEFAULT_BACKGROUND; break;
    }
}

// After a failed load there may be no level object, and the scaler is then given null.
void GamePlay::FrameLevel() {
    engine::Camera* camera = MainCamera();
    if (auto* scaler = camera ? camera->gameObject().GetComponent<ViewportScaler>() : nullptr)
        scaler->FrameLevel(currentMap_.Get());
}

engine::Camera* GamePlay::MainCamera() {
    // The camera may wake after this component when both come with one scene.
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    return mainCamera_.Get();
}

MapThemeEnum GamePlay::DefaultThemeType() const {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->MapThemeInventory())
        if (MapTheme* theme = manager->MapThemeInventory()->DefaultItem()) return theme->Type;
    return MapThemeEnum::Toilet;
}

void GamePlay::PlayLevelSound(const std::string& soundName) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->PlaySound(AudioSource(), manager->SoundClip(soundName), false);
}

// The map's id is sent along because levelNumber_ can run past the last map and then no longer
// identifies the one played.
void GamePlay::LogLevelStart() const {
    sdk::AnalyticsService::LogEventLevelStart(levelNumber_, mapInventory_->PlayingMap()->Id());
}

// Any result other than Won is logged as a loss, so callers must pass only Won or Lost.
void GamePlay::LogLevelResult(GamePlayState result) const {
    const int mapId = mapInventory_->PlayingMap()->Id();
    if (result == GamePlayState::Won)
        sdk::AnalyticsService::LogEventLevelWin(levelNumber_, mapId);
    else
        sdk::AnalyticsService::LogEventLevelLose(levelNumber_, mapId);
}

void GamePlay::OnGameWon() {
    if (auto* joystick = _joystick.Get()) joystick->SetActive(false);
    LogLevelResult(GamePlayState::Won);
    const Map& playing = *mapInventory_->PlayingMap();
    if (GameManager* manager = GameManager::Instance()) manager->Vibrate();
    // The sounds are indexed by theme number and at() throws when there is no entry, so a new
    // theme needs a catch sound too.
    PlayLevelSound(Settings::CatchSounds.at(static_cast<std::size_t>(playing.Theme)));
    if (LevelController* level = currentMapController.Get()) level->PlayThrowerWinAnimation();
    // Only the message and the advert wait for the delay; the win point and the unlock count below
    // are written without waiting for them.
    StartCoroutine(SendMessageEventUI(_delayTime, GamePlayState::Won,
                                      [this](std::string placement, GamePlayState state) { ShowAds(placement, state); }));
    Batch batch(Store());
    UpdateWallet();
    RecordLevelReached();
}

void GamePlay::OnGameLost() {
    if (auto* joystick = _joystick.Get()) joystick->SetActive(false);
    LogLevelResult(GamePlayState::Lost);
    PlayLevelSound(Settings::LoseSound);
    if (LevelController* level = currentMapController.Get())
        if (ReceiverController* receiver = level->receiverController.Get()) receiver->LoseAnimation();
    StartCoroutine(SendMessageEventUI(_delayTime, GamePlayState::Lost,
                                      [this](std::string placement, GamePlayState state) { ShowAds(placement, state); }));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first wait.
engine::Coroutine GamePlay::SendMessageEventUI(float delayTime, GamePlayState gamePlayState,
                                               PanelCallback onGamePlayState) {
    co_await engine::WaitForSeconds(delayTime);
    // Panel subscribers are told of the result before the callback asks for an advert.
    engine::EventBroker::Publish(PanelUIEvent{{}, std::string(EnumName(gamePlayState))});
    if (onGamePlayState) onGamePlayState(gamePlayState == GamePlayState::Won ? LEVEL_WIN : LEVEL_LOSE, gamePlayState);
    co_await engine::NextFrame{};
}

// Order 1 gets no interstitial. From order 2 on a win asks for one, and a loss does so only if the
// requester allows it.
void GamePlay::ShowAds(const std::string& placement, GamePlayState state) {
    sdk::IInterstitialRequester* ads = sdk::InterstitialRequesters::Current();
    if (!ads) return;
    const int order = mapInventory_->PlayingMap()->order;
    if ((state != GamePlayState::Lost || ads->IsShowInterWhenLose()) && order >= 2) ads->ShowInterstitialAd(order, placement);
}

// Pays one point for a newly won map; other wins and skips return early. The map's id is then
// written to both the inventory and the store, which have to agree.
void GamePlay::UpdateWallet() {
    const Map& playing = *mapInventory_->PlayingMap();
    if (!mapInventory_->WonNewMap()) return;
    GameManager* manager = GameManager::Instance();
    if (manager && manager->Wallet()) manager->Wallet()->Deposit(1.0f);
    mapInventory_->LastWonMapId = playing.Id();
    engine::PreferenceStore::Default().SetInt(MapInventory::LAST_WON_MAP_ID_KEY, playing.Id());
}

// Finishing the map of order 7 stores 8, unless 8 or more is already stored; replaying an early
// map therefore never lowers the count.
void GamePlay::RecordLevelReached() {
    const int reached = mapInventory_->PlayingMap()->order + 1;
    if (reached > LevelSettings::GetUnlockedLevels()) Store().SetInt(LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, reached);
}

void GamePlay::UpdateProcessReward() {
    Batch batch(Store());  // the price and the reward marks
    ProgressReward* reward = mapRewardInventory_->PlayingProgressReward();
    if (!reward) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->Wallet()) return;
    // The claim depends on Credit succeeding. When it returns false, the reward stays unclaimed
    // and no sound is played.
    if (!manager->Wallet()->Credit(static_cast<float>(reward->Price))) return;
    mapRewardInventory_->ClaimCurrentMapReward();
    PlayLevelSound(Settings::NewMap);
}

// The wallet and the unlock count read the playing map, so they are updated before it is ended.
// The reward comes after the wallet so that the new point counts: a balance of 4 becomes 5 and can
// pay a price of 5.
void GamePlay::OnSkipLevel() {
    Batch batch(Store());
    isNextLevel_ = true;
    UpdateWallet();
    RecordLevelReached();
    mapInventory_->EndCurrentMap();
    UpdateProcessReward();
}

// SkipLevel leaves the state unchanged, and Retry then loads the next map. InitMap and Won do not
// accept SkipLevel, so there the first Fire throws and Retry is not reached.
void GamePlay::OnSkip() {
    Batch batch(Store());
    Fire(GamePlayTrigger::SkipLevel);
    Fire(GamePlayTrigger::Retry);
}

// Neither ends the map nor sets a direction, so the load runs with the isNextLevel_ left by the
// last step.
void GamePlay::OnRetry() {
    Batch batch(Store());
    Fire(GamePlayTrigger::Retry);
}

// The point for the win was paid on entering Won, so it is already in the balance when the
// reward's price is checked.
void GamePlay::OnNextLevel() {
    Batch batch(Store());
    isNextLevel_ = true;
    Fire(GamePlayTrigger::NextLevel);
    UpdateProcessReward();
    Fire(GamePlayTrigger::Retry);
}

// Going back has no trigger of its own: the map is ended directly, with no point, unlock or
// reward, and Retry does the load. The backward direction stays set until a skip or a next-level
// step turns it forward again.
void GamePlay::OnPreviousLevel() {
    Batch batch(Store());
    isNextLevel_ = false;
    mapInventory_->EndCurrentMap();
    Fire(GamePlayTrigger::Retry);
}

}  // namespace game
