/*
 * Drives a game manager through its app states and checks what each change brings with it.
 * Triggers go in through Fire(), frames are stepped by the driver, and the results are read back
 * from the scene manager, the audio mixer, the preference store and a recording haptics service.
 * Going into play or back from it waits for a scene load before the new scene's UI exists, while
 * returning from the shop builds the lobby UI at once. The mixer and the platform services are
 * global, so the fixture resets or replaces them around each test.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/standins/RecordingHaptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/standins/Platform.h"
#include "support/game/EconomyFixture.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/GameSceneUI.h"
#include "game/ui/LobbySceneUI.h"

#include <vector>

namespace game {
namespace {

using sdk::GameState;
using sdk::GameTrigger;

class ManagerFlow : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        manager->lobbyUIName = "LobbyUI";
        manager->gameUIName = "GameUI";
        // The game scene must be registered before a test fires Play. Its load is spread over
        // frames, which is why the tests step several before they look for the game UI.
        engine::SceneManager::RegisterScene(GameManager::GAME_SCENE, {}, 3);
        engine::PlatformServices haptics;
        haptics.haptics = vibrations.get();
        engine::Platform::Install(haptics);
        // The main mixer outlives a single test, so a level muted by an earlier one would
        // otherwise still be there.
        engine::AudioMixer::Main().Reset();
    }
    void TearDown() override {
        // The platform was given a raw pointer to the recorder. Installing empty services drops it
        // before the fixture, which owns the recorder, is destroyed.
        engine::Platform::Install({});
        EconomyFixture::TearDown();
    }
    GameState State() const { return manager->CurrentState->Value(); }

    std::shared_ptr<engine::RecordingHaptics> vibrations = std::make_shared<engine::RecordingHaptics>();
};

TEST_F(ManagerFlow, WakingPlaysTheMusicAndTheFirstFrameGoesToTheLobbyHome) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    engine::AudioSource* music = manager->AudioSourceBGM();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name(), "test Music background");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(State(), GameState::Init);
    // Waking leaves the state at Init, and the move to the lobby home takes this first frame.
    // Tests that fire triggers from the lobby have to run it first.
    driver.Frame();
    EXPECT_EQ(State(), GameState::LobbyHome);
    ASSERT_NE(manager->LobbySceneUI(), nullptr) << "the lobby is already loaded: at once";
    EXPECT_EQ(manager->LobbySceneUI()->panels()->sceneUIName(), "LobbyUI");
    EXPECT_EQ(manager->GameSceneUI(), nullptr);
    EXPECT_TRUE(manager->isSoundOn());
    EXPECT_TRUE(manager->isVibration());
}

TEST_F(ManagerFlow, PlayingLoadsTheGameSceneWithFreshInventoriesAndBuildsItsUIOnceLoaded) {
    driver.Frame();
    // Without this the manager would hold no inventories yet and the comparison after Play would
    // be against null, which proves nothing about replacement.
    manager->RenewPlayInventories();
    const SkinInventory* oldSkins = manager->SkinInventory();
    manager->Fire(GameTrigger::Play);
    EXPECT_NE(manager->SkinInventory(), oldSkins) << "new inventories before the scene loads";
    ASSERT_NE(manager->MapThemeInventory(), nullptr);
    EXPECT_EQ(manager->MapThemeInventory()->Items().size(), 4u);
    EXPECT_EQ(manager->GameSceneUI(), nullptr) << "the game scene UI waits for the load";
    driver.Frames(6);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Game");
    ASSERT_NE(manager->GameSceneUI(), nullptr);
    EXPECT_EQ(manager->GameSceneUI()->panels()->sceneUIName(), "GameUI");
    EXPECT_NE(manager->gameObject().scene()->name(), "_Game") << "the manager survives the load";

    // Kept only as an address to compare with. It is never dereferenced, because the object behind
    // it is replaced once the lobby has loaded.
    const LobbySceneUI* before = manager->LobbySceneUI();
    manager->Fire(GameTrigger::BackToLobbyHome);
    EXPECT_EQ(manager->LobbySceneUI(), before) << "the lobby UI waits for the lobby's load";
    driver.Frames(6);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_NE(manager->LobbySceneUI(), before);
}

// The two switches the settings menu flips are the player's choice, kept in the store: coming
// back to the lobby home leaves them as they were.
TEST_F(ManagerFlow, BackFromTheShopLoadsNothingAndKeepsTheSwitchesAsThePlayerLeftThem) {
    driver.Frame();
    manager->ConfigSound();
    manager->ChangeVibration();
    ASSERT_FALSE(manager->isSoundOn());
    ASSERT_FALSE(manager->isVibration());
    float db = 0.0f;
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("Master", db));
    EXPECT_EQ(db, engine::AudioMixer::kSilentDb);
    const LobbySceneUI* first = manager->LobbySceneUI();
    // Shopping happens without leaving the lobby scene, so there is no load to wait for and no
    // frame is run between the two triggers and the check.
    manager->Fire(GameTrigger::GoShopping);
    manager->Fire(GameTrigger::BackToLobbyHome);
    EXPECT_NE(manager->LobbySceneUI(), first) << "a second lobby UI, inside the fire call";
    EXPECT_FALSE(manager->isSoundOn());
    EXPECT_FALSE(manager->isVibration());
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("Master", db));
    EXPECT_EQ(db, engine::AudioMixer::kSilentDb) << "the mixer keeps its level";
    // The default passed is 1, the opposite of what is expected, so a key that was never written
    // would read as 1 and fail.
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(GameManager::SOUND_ON_KEY, 1), 0);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(GameManager::VIBRATION_ON_KEY, 1), 0);
    manager->ConfigSound();
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("Master", db));
    // Switching the sound back on restores 0 dB, which is unchanged gain.
    EXPECT_EQ(db, 0.0f);
}

TEST_F(ManagerFlow, TheMusicSwitchSetsTheMusicVolume) {
    EXPECT_TRUE(manager->isBGSoundOn());
    manager->ConfigBGSound();
    EXPECT_FALSE(manager->isBGSoundOn());
    EXPECT_EQ(manager->AudioSourceBGM()->volume(), 0.0f);
    manager->ConfigBGSound();
    EXPECT_EQ(manager->AudioSourceBGM()->volume(), 1.0f);
}

TEST_F(ManagerFlow, VibrationGoesToTheHapticsOnlyWhenSwitchedOn) {
    manager->Vibrate();
    EXPECT_EQ(vibrations->vibrations(), std::vector<int>{50}) << "on until the player turns it off";
    manager->ChangeVibration();
    manager->Vibrate();
    // The record still holds the single entry from the first call, so the second Vibrate() did not
    // reach the service at all.
    EXPECT_EQ(vibrations->vibrations(), std::vector<int>{50});
}

// Clip and loop flag are written even to an inactive source, but playback is not started there.
TEST_F(ManagerFlow, PlaySoundAssignsButPlaysOnlyOnAnActiveSource) {
    auto* go = engine::GameObject::Create("Speaker");
    auto* source = go->AddComponent<engine::AudioSource>();
    go->SetActive(false);
    manager->PlaySound(source, manager->SoundClip("Tap"), true);
    EXPECT_EQ(source->clip->name(), "test Tap");
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    // The previous call left the loop flag set. The tap has to clear it, or a tap on a reused
    // source would repeat without end.
    manager->PlayUITapSound(source);
    EXPECT_FALSE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_THROW(manager->SoundClip("No such sound"), engine::ContentError);
}

}  // namespace
}  // namespace game
