/*
 * Carries the app from waking to the lobby and between lobby and play. Waking prepares the state
 * handlers, registry, switches, sound sources and wallet before it activates the state machine,
 * and Start then fires the first trigger. Entering LobbyHome or Playing starts a coroutine that
 * loads the scene unless it is already active, waits for it, and builds that scene's UI object.
 * The sound and vibration switches are written to the preference store when flipped and read back
 * on waking.
 */
#include "game/manager/GameManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/standins/IHaptics.h"
#include "engine/standins/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/settings/Settings.h"
#include "game/map/MapInventory.h"
#include "game/registry/GameResources.h"
#include "game/skin/SkinShop.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/GameSceneUI.h"
#include "game/ui/LobbySceneUI.h"

namespace game {

// Constructor and destructor are defined here, where the types behind the unique_ptr members are
// complete; the header only declares them.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Found, never made: a bare manager made before the lobby (asked for from the loading screen, say)
// would claim the place of the lobby's own and the game would never start.
GameManager* GameManager::Instance() { return dynamic_cast<GameManager*>(sdk::AbstractGameManager::Existing()); }

// Throws rather than returning null, so callers can use the result unchecked. The registry is
// asked to be loaded on each call, which lets callers come before its own wake.
GameResources& GameManager::CurrentResources() {
    GameManager* manager = Instance();
    if (!manager) throw engine::InvalidOperationError("there is no game manager to hold the registry");
    GameResources* resources = manager->Resources();
    if (!resources) throw engine::InvalidOperationError("the game manager's object carries no GameResources");
    resources->EnsureLoaded();
    return *resources;
}

// Both functions look the manager up when called and hold no pointer to it, so a session that
// outlives the manager yields null. They also pick up the theme inventory made by the latest
// renewal.
MapSession GameManager::PlaySession() {
    return {[]() -> game::MapThemeInventory* {
                GameManager* manager = Instance();
                return manager ? manager->MapThemeInventory() : nullptr;
            },
            []() -> int* {
                GameManager* manager = Instance();
                return manager ? &manager->levelHigherThanMax : nullptr;
            }};
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("IS_MKT_RELEASE", IS_MKT_RELEASE);
    v.Field("lobbyUIName", lobbyUIName);
    v.Field("gameUIName", gameUIName);
}

GameResources* GameManager::Resources() const { return resources_.Get(); }
engine::AudioSource* GameManager::AudioSourceBGM() const { return audioSourceBGM_.Get(); }

bool GameManager::isComeMaxLevel() const { return engine::PreferenceStore::Default().HasKey(MapInventory::ON_MAX_LEVEL_KEY); }

void GameManager::RenewPlayInventories() {
    // A first run's default skins and theme are stored together.
    engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
    // Assigning destroys the previous inventory, so a pointer taken earlier from SkinInventory()
    // or MapThemeInventory() must not be kept across this call.
    skinInventory_ = std::make_unique<game::SkinInventory>(CurrentResources().Skins());
    skinInventory_->LoadActivatedSkins();
    mapThemeInventory_ = std::make_unique<game::MapThemeInventory>(CurrentResources().Themes());
    mapThemeInventory_->Load();
}

// The clip and loop flag are set even on a source that is switched off; only the playing is
// skipped. A null source is ignored.
void GameManager::PlaySound(engine::AudioSource* source, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    if (!source) return;
    source->clip = std::move(clip);
    source->loop = loop;
    if (source->isActiveAndEnabled()) source->Play();
}

void GameManager::PlayUITapSound(engine::AudioSource* source) {
    // A button that closes its own screen has its source switched off by then: the tap is
    // heard from the manager's own source instead of not at all.
    if (!source || !source->isActiveAndEnabled()) source = uiTapSource_.Get();
    // Without a registry SoundClip would throw, so the tap gets a null clip instead of an error. A
    // registry that lacks the tap sound still throws.
    PlaySound(source, Resources() ? SoundClip(Settings::TapSound) : nullptr, false);
}

std::shared_ptr<const engine::AudioClip> GameManager::SoundClip(const std::string& soundName) const {
    GameResources* resources = Resources();
    if (!resources) throw engine::InvalidOperationError("GameManager: no registry to look up the sound '" + soundName + "'");
    const std::string* clip = resources->AllSoundClips.Find(soundName);
    if (!clip) throw engine::ContentError("AllSoundClips: no sound named '" + soundName + "'");
    return engine::AudioClips::Get(*clip);
}

void GameManager::ConfigSound() {
    isSoundOn_ = !isSoundOn_;
    engine::PreferenceStore::Default().SetInt(SOUND_ON_KEY, isSoundOn_ ? 1 : 0);
    SoundSwicth();
}

void GameManager::SoundSwicth() {
    // The mixer works in decibels: 0 leaves the level unchanged, and kSilentDb mutes it.
    engine::AudioMixer::Main().SetFloat(Settings::AudioMixer, isSoundOn_ ? 0.0f : engine::AudioMixer::kSilentDb);
}

void GameManager::ConfigBGSound() {
    isBGSoundOn_ = !isBGSoundOn_;
    // Only the volume changes, so the music runs on unheard and is not started over when switched
    // back on.
    if (auto* music = AudioSourceBGM()) music->SetVolume(isBGSoundOn_ ? 1.0f : 0.0f);
}

void GameManager::ChangeVibration() {
    isVibration_ = !isVibration_;
    engine::PreferenceStore::Default().SetInt(VIBRATION_ON_KEY, isVibration_ ? 1 : 0);
}

void GameManager::Vibrate() {
    if (!isVibration_) return;
    engine::Platform::Haptics().Vibrate(VIBRATION_MS);
}

// The order of the steps matters: the entry handlers are configured before the state machine is
// activated, and the registry is loaded before the first sound and the shop look things up in it.
void GameManager::OnAwake() {
    engine::Application::SetTargetFrameRate(60);
    sdk::AbstractGameManager::OnAwake();
    StateMachine().Configure(sdk::GameState::LobbyHome).OnEntry([this] { StartCoroutine(LoadSceneLobby()); });
    StateMachine().Configure(sdk::GameState::Playing).OnEntry([this] { StartCoroutine(LoadGameScene()); });
    resources_ = gameObject().GetComponent<game::GameResources>();
    // Its own wake may come after ours on this object.
    if (resources_) resources_->EnsureLoaded();
    // The player's last choice of the two switches, in force from the first sound on.
    const engine::PreferenceStore& store = engine::PreferenceStore::Default();
    // An absent key reads as 1, so both switches are on in a first run.
    isSoundOn_ = store.GetInt(SOUND_ON_KEY, 1) != 0;
    isVibration_ = store.GetInt(VIBRATION_ON_KEY, 1) != 0;
    SoundSwicth();
    audioSourceBGM_ = gameObject().GetComponent<engine::AudioSource>();
    // Added after the music source was looked up, so that the lookup cannot find this one in its
    // place.
    uiTapSource_ = gameObject().AddComponent<engine::AudioSource>();
    PlaySound(AudioSourceBGM(), SoundClip(Settings::BackGroundSound), true);
    SetWallet(std::make_unique<sdk::Wallet>());
    StateMachine().Activate();
    skinShop_ = std::make_unique<game::SkinShop>(CurrentResources().Skins());
    skinShop_->Load();
}

void GameManager::Start() { Fire(sdk::GameTrigger::InitToLobby); }

// Null means that the scene is already the active one and there is nothing to wait for; both
// coroutines then go straight on to build their UI.
std::shared_ptr<engine::AsyncOperation> GameManager::LoadSceneAsync(const std::string& sceneName) {
    if (engine::SceneManager::GetActiveScene().name() == sceneName) return nullptr;
    return engine::SceneManager::LoadSceneAsync(sceneName);
}

void GameManager::LoadScene(const std::string& sceneName) {
    if (engine::SceneManager::GetActiveScene().name() != sceneName) engine::SceneManager::LoadScene(sceneName);
}

engine::Coroutine GameManager::LoadSceneLobby() {
    // The lambda holds its own share of the load, which keeps the operation alive while the
    // coroutine is suspended.
    if (auto load = LoadSceneAsync(LOBBY_SCENE)) co_await engine::WaitUntil([load] { return load->isDone(); });
    // Built only once the scene is active, and replacing the UI object of the previous lobby load.
    lobbySceneUI_ = std::make_unique<game::LobbySceneUI>(lobbyUIName);
    // The switches keep the player's stored choice: they are not turned back on here.
}

engine::Coroutine GameManager::LoadGameScene() {
    // Renewed before the load begins, so that whatever wakes in the game scene finds the
    // inventories of this session and not those of the last.
    RenewPlayInventories();
    if (auto load = LoadSceneAsync(GAME_SCENE)) co_await engine::WaitUntil([load] { return load->isDone(); });
    gameSceneUI_ = std::make_unique<game::GameSceneUI>(gameUIName);
}

}  // namespace game
