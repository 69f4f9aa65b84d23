// The shipped lobby home panel and level-selection screen over a game manager: the buttons fire
// their triggers before the tap sound, the idle animations move the play and shop buttons and the
// title, and the selection screen follows the app state.
#include "engine/audio/AudioSource.h"
#include "engine/setup/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/lobby/LevelSelectPanel.h"
#include "game/lobby/LobbyHomePanel.h"
#include "support/game/EconomyFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

class LobbyHome : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Input::SetScreenSize({1080, 1920});
        driver.Frame();  // into the lobby home
        canvas = GameObject::Create("LobbyUI");
        canvas->AddComponent<engine::Canvas>();
    }
    template <class T>
    T* Spawn(const char* path) {
        GameObject* go = engine::Instantiate(engine::Resources::Require<engine::ObjectTemplate>(path), &canvas->transform());
        return go->GetComponent<T>();
    }
    static glm::vec2 At(engine::Component* c) { return c->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition; }

    GameObject* canvas = nullptr;
};

TEST_F(LobbyHome, EachButtonFiresItsTriggerThenPlaysTheTap) {
    auto* home = Spawn<LobbyHomePanel>("ui/LobbyHomePanel");
    driver.Frame();
    home->shopButton->Press();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::Shopping);
    EXPECT_EQ(home->audioSource->clip, manager->SoundClip(Settings::TapSound));
    manager->Fire(sdk::GameTrigger::BackToLobbyHome);

    home->audioSource->clip.reset();
    home->levelButton->Press();  // bound in content
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::SelectingMap);
    EXPECT_EQ(home->audioSource->clip, manager->SoundClip(Settings::TapSound));

    // From the selection, shopping is refused: the action stops before the sound.
    home->audioSource->clip.reset();
    home->shopButton->Press();
    EXPECT_TRUE(log.Contains("GoShopping", engine::LogLevel::Error));
    EXPECT_EQ(home->audioSource->clip, nullptr);
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::SelectingMap);
}

TEST_F(LobbyHome, TheIdleAnimationsMoveThePlayAndShopButtonsAndTheTitle) {
    auto* home = Spawn<LobbyHomePanel>("ui/LobbyHomePanel");
    const glm::vec2 shop0 = At(home->shopButton.Get()), title0 = At(home->Title.Get());
    driver.Frame();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 3);
    // Each at the far end of its first stretch (to within a frame), then back where it started.
    driver.Seconds(LobbyHomePanel::PLAY_SECONDS);
    EXPECT_NEAR(home->playButton->transform().localScale().x, LobbyHomePanel::PLAY_SCALE, 0.01f);
    driver.Seconds(LobbyHomePanel::SHOP_SECONDS - LobbyHomePanel::PLAY_SECONDS);
    EXPECT_NEAR(At(home->shopButton.Get()).y, shop0.y + LobbyHomePanel::SHOP_RISE, 3.0f);
    driver.Seconds(LobbyHomePanel::TITLE_SECONDS - LobbyHomePanel::SHOP_SECONDS);
    EXPECT_NEAR(At(home->Title.Get()).y, title0.y + LobbyHomePanel::TITLE_RISE, 1.0f);
    driver.Seconds(LobbyHomePanel::TITLE_SECONDS);
    EXPECT_NEAR(At(home->Title.Get()).y, title0.y, 1.0f);
    // Forever: still running long after.
    driver.Seconds(30.0);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 3);
}

TEST_F(LobbyHome, ThePlayButtonGoesIntoPlay) {
    engine::SceneManager::RegisterScene(GameManager::GAME_SCENE, {});
    auto* home = Spawn<LobbyHomePanel>("ui/LobbyHomePanel");
    driver.Frame();
    home->playButton->Press();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::Playing);
}

TEST_F(LobbyHome, TheSelectionScreenShowsOnlyWhileSelectingAMap) {
    auto* levels = Spawn<LevelSelectPanel>("ui/LevelSelectPanel");
    EXPECT_FALSE(levels->shown());
    manager->Fire(sdk::GameTrigger::SelectMap);
    EXPECT_TRUE(levels->shown());
    levels->backButton->Press();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::LobbyHome);
    EXPECT_FALSE(levels->shown());
    manager->Fire(sdk::GameTrigger::GoShopping);
    EXPECT_FALSE(levels->shown());
}

}  // namespace
}  // namespace game
