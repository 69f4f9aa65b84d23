/*
 * Loads scenes by name through the static SceneManager: one at a time, additively, asynchronously,
 * and under a name that was not registered. SetUp registers two builders that each create one
 * named root carrying a Marker, so a test tells which scene is up by looking for LobbyRoot or
 * GameRoot. Plain loads show their result as soon as the call returns, while the asynchronous load
 * advances as the driver runs frames.
 */
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;
using engine::GameObject;
using engine::SceneManager;

class Marker : public engine::Component {
public:
    // Static, so the count outlives the markers and would carry over from test to test if SetUp
    // did not zero it.
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Marker::destroyed = 0;
        SceneManager::RegisterScene("Lobby", [](engine::Scene&) {
            GameObject::Create("LobbyRoot")->AddComponent<Marker>();
        });
        SceneManager::RegisterScene("_Game", [](engine::Scene&) {
            GameObject::Create("GameRoot")->AddComponent<Marker>();
        }, 3);
    }
};

TEST_F(Scenes, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Lobby");
    auto* keeper = GameObject::Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    // The Ref turns false when its object goes, which a raw pointer could not show.
    engine::Ref<GameObject> lobbyRoot = GameObject::Find("LobbyRoot");
    ASSERT_TRUE(lobbyRoot);
    SceneManager::LoadScene("_Game");
    EXPECT_FALSE(lobbyRoot);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "_Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    driver.Frame();
    // One and not two: the lobby's marker is gone, the one on GameRoot still lives.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Lobby");
    auto op = SceneManager::LoadSceneAsync("_Game");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        driver.Frame();
        progress.push_back(op->progress());
    }
    // Each frame adds about 0.3, so the third reaches 0.9 and the fifth still reads 0.9 because
    // activation is held back.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    // Exactly 0.9, as loading screens compare it with 0.9.
    EXPECT_EQ(progress[2], 0.9f);
    EXPECT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);
    op->allowSceneActivation = true;
    driver.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(GameObject::Find("LobbyRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAContentError) {
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), engine::ContentError);
    // The error comes from the call itself, before any frame runs.
    EXPECT_THROW((void)SceneManager::LoadSceneAsync("Nowhere"), engine::ContentError);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Lobby");
    SceneManager::LoadScene("_Game", engine::LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    // Unloading the active scene hands the active role to the one still loaded.
    SceneManager::UnloadScene("Lobby");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "_Game");
}

}  // namespace
