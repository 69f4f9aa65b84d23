#pragma once
// The game's persistent manager: the scene loads on the app states, the music and the sound,
// music and vibration switches, the registry, the wallet, the skin shop and the inventories of
// the current play session.
#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"
#include "sdk/manager/AbstractGameManager.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GameResources;
class GameSceneUI;
class LobbySceneUI;
class MapThemeInventory;
struct MapSession;
class SkinInventory;
class SkinShop;

class GameManager : public sdk::AbstractGameManager {
public:
    static constexpr const char* LOBBY_SCENE = "Lobby";
    static constexpr const char* GAME_SCENE = "_Game";
    // One vibration of the game manager, through the platform's haptics.
    static constexpr int VIBRATION_MS = 50;

    GameManager();
    ~GameManager() override;

    // The app manager viewed as this class; none when there is none or it is of another class.
    static GameManager* Instance();
    // The registry of the current manager; an error when there is no manager or no registry.
    static GameResources& CurrentResources();
    // What a map inventory of the level play reads beside the registry: the current manager's
    // theme inventory and its count of levels past the last, each asked for when used.
    static MapSession PlaySession();

    // Authored.
    bool IS_MKT_RELEASE = false;
    std::string lobbyUIName;
    std::string gameUIName;
    // Added to the number of ordered levels for the level number shown in the endless phase.
    int levelHigherThanMax = 1;

    game::GameResources* Resources() const;
    engine::AudioSource* AudioSourceBGM() const;
    game::SkinInventory* SkinInventory() const { return skinInventory_.get(); }
    game::MapThemeInventory* MapThemeInventory() const { return mapThemeInventory_.get(); }
    game::SkinShop* SkinShop() const { return skinShop_.get(); }
    // The UI objects of the newest lobby and game scene loads; the ones they replaced keep
    // reacting until their scene's UI root object goes.
    game::LobbySceneUI* LobbySceneUI() const { return lobbySceneUI_.get(); }
    game::GameSceneUI* GameSceneUI() const { return gameSceneUI_.get(); }
    // True once the ordered maps were exhausted ("OnMaxLevel" stored).
    bool isComeMaxLevel() const;

    // Where the sound-effect and vibration switches are kept between runs (1 on, 0 off; absent
    // reads as on). The music switch lasts for the run.
    static constexpr const char* SOUND_ON_KEY = "SoundOn";
    static constexpr const char* VIBRATION_ON_KEY = "VibrationOn";

    // The three switches.
    bool isVibration() const { return isVibration_; }
    bool isSoundOn() const { return isSoundOn_; }
    bool isBGSoundOn() const { return isBGSoundOn_; }
    // Flips the sound effects, stores them and applies them to the mixer.
    void ConfigSound();
    // Flips the music and applies it to the music source's volume.
    void ConfigBGSound();
    // Flips vibration and stores it.
    void ChangeVibration();
    // One short vibration when vibration is on.
    void Vibrate();

    // New skin and theme inventories, loaded, for the game scene about to load.
    void RenewPlayInventories();

    // Gives the source its clip and loop flag; it plays only when the source is active and enabled.
    void PlaySound(engine::AudioSource* source, std::shared_ptr<const engine::AudioClip> clip, bool loop);
    // The tap sound on the source, or on the manager's own when the source is none or switched off.
    void PlayUITapSound(engine::AudioSource* source);
    // The clip of a sound name of the registry; a name that is not authored is a ContentError.
    std::shared_ptr<const engine::AudioClip> SoundClip(const std::string& soundName) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnAwake() override;
    // Before the first frame: into the lobby.
    void Start() override;

private:
    engine::Coroutine LoadSceneLobby();
    engine::Coroutine LoadGameScene();
    // Starts a background load replacing the loaded scenes, unless the scene is the active one.
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName);
    void LoadScene(const std::string& sceneName);
    void SoundSwicth();

    engine::Ref<game::GameResources> resources_;
    engine::Ref<engine::AudioSource> audioSourceBGM_;
    // Taps whose own source is switched off play here.
    engine::Ref<engine::AudioSource> uiTapSource_;
    std::unique_ptr<game::SkinInventory> skinInventory_;
    std::unique_ptr<game::MapThemeInventory> mapThemeInventory_;
    std::unique_ptr<game::SkinShop> skinShop_;
    std::unique_ptr<game::LobbySceneUI> lobbySceneUI_;
    std::unique_ptr<game::GameSceneUI> gameSceneUI_;
    bool isVibration_ = true;
    bool isSoundOn_ = true;
    bool isBGSoundOn_ = true;
};

}  // namespace game
