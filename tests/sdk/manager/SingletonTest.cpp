/*
 * Checks how single instances are found, created and dropped. GameSingleton and SceneSingleton
 * subclasses are placed in registered scenes, and loading those scenes shows which instance
 * survives, which wakes and when a lookup makes a new holder object. The fixture registers the
 * scenes and resets the static wake counters before each of its tests. SingletonClass, which
 * involves no scene, is checked separately with a counting constructor.
 */
#include "engine/core/SceneManager.h"
#include "sdk/manager/GameSingleton.h"
#include "sdk/manager/SceneSingleton.h"
#include "sdk/manager/SingletonClass.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;
using engine::GameObject;
using engine::SceneManager;

}  // namespace

// Game-layer singletons live in the global namespace; their holder is named after the type.
class PersistentThing : public sdk::GameSingleton<PersistentThing> {
public:
    static inline int wakes = 0;
    std::string tagLine;

protected:
    // Runs for an accepted instance only; a duplicate is destroyed without reaching it, which is
    // what the counter makes visible.
    void OnAwake() override { ++wakes; }
};

class LevelHost : public sdk::SceneSingleton<LevelHost> {
public:
    static inline int wakes = 0;

protected:
    void OnAwake() override { ++wakes; }
};

// The pure virtual function keeps this from being constructed, so a lookup has nothing it could
// create.
class AbstractThing : public sdk::GameSingleton<AbstractThing> {
public:
    virtual void Do() = 0;
};

struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};

namespace {

class Singletons : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counters are static and survive between tests; without the reset, an expected count
        // of 1 would depend on test order.
        PersistentThing::wakes = 0;
        LevelHost::wakes = 0;
        // The builder runs on each load, so loading Lobby twice produces a second manager object.
        SceneManager::RegisterScene("Lobby", [](engine::Scene&) {
            GameObject::Create("GameManager")->AddComponent<PersistentThing>();
            GameObject::Create("Extra");
        });
        SceneManager::RegisterScene("_Game", [](engine::Scene&) {
            GameObject::Create("GamePlay")->AddComponent<LevelHost>();
        });
        SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    }
};

TEST_F(Singletons, SecondPersistentCopyDestroysItsObjectWithoutWaking) {
    SceneManager::LoadScene("Lobby");
    PersistentThing* first = PersistentThing::Instance();
    ASSERT_NE(first, nullptr);
    // Sitting in the persistent scene is what lets the first instance outlive the second load.
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(PersistentThing::wakes, 1);

    SceneManager::LoadScene("Lobby");  // brings a second manager object
    EXPECT_EQ(PersistentThing::wakes, 1);
    EXPECT_EQ(PersistentThing::Instance(), first);
    // A frame passes before the count, so that the duplicate's destruction has taken effect.
    driver.Frame();
    auto managers = GameObject::FindObjectsOfType<PersistentThing>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_NE(GameObject::Find("Extra"), nullptr);  // only the duplicate's own object went
}

TEST_F(Singletons, LookupCreatesANamedHolderWhenAbsent) {
    PersistentThing* made = PersistentThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Singleton_PersistentThing");
    EXPECT_EQ(PersistentThing::wakes, 1);
    EXPECT_EQ(PersistentThing::Instance(), made);
    // An abstract type cannot be made: no instance.
    EXPECT_EQ(AbstractThing::Instance(), nullptr);
}

TEST_F(Singletons, AskingWhetherOneExistsNeverMakesOne) {
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(LevelHost::Existing(), nullptr);
    // The failed query must not leave a holder object behind either.
    EXPECT_TRUE(GameObject::FindObjectsOfType<GameObject>().empty());
    SceneManager::LoadScene("_Game");
    LevelHost* host = LevelHost::Existing();
    ASSERT_NE(host, nullptr) << "found in the loaded scene";
    EXPECT_EQ(LevelHost::Instance(), host);
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(LevelHost::Existing(), nullptr) << "gone with its scene";
}

TEST_F(Singletons, SceneSingletonLookupAfterItsSceneWasUnloaded) {
    SceneManager::LoadScene("_Game");
    // Held through a Ref because the next load destroys the object; a raw pointer would dangle,
    // while the Ref turns false.
    engine::Ref<LevelHost> first = LevelHost::Instance();
    ASSERT_TRUE(first);
    SceneManager::LoadScene("_Game");
    EXPECT_FALSE(first);  // destroyed with its scene: reads as absent
    LevelHost* second = LevelHost::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "GamePlay");
    // One wake per load of _Game: a new host is accepted each time because the old one went with
    // its scene.
    EXPECT_EQ(LevelHost::wakes, 2);

    SceneManager::LoadScene("Empty");
    LevelHost* made = LevelHost::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Singleton_LevelHost");
    // The created holder belongs to the loaded scene, unlike that of a persistent singleton.
    EXPECT_EQ(made->gameObject().scene()->name(), "Empty");
}

TEST_F(Singletons, LookupFindsAnActiveInstanceBeforeItsOwnHookRuns) {
    // Found by the lookup of a component that wakes first on the same object.
    struct Early : engine::Component {
        PersistentThing* seen = nullptr;
        void Awake() override { seen = PersistentThing::Instance(); }
    };
    auto* go = GameObject::Create("Holder");
    // While the object is inactive no hook runs, so both components are in place before either
    // wakes. Activation then wakes Early first, as it was added first, and its lookup runs before
    // the singleton's own hook.
    go->SetActive(false);
    auto* early = go->AddComponent<Early>();
    auto* thing = go->AddComponent<PersistentThing>();
    go->SetActive(true);
    EXPECT_EQ(early->seen, thing);
    EXPECT_EQ(PersistentThing::wakes, 1);  // its own hook still wakes it, once
    // Being found early must not make the instance look like a duplicate of itself.
    EXPECT_FALSE(go->IsDestroyed());
}

TEST(SingletonClass, MadeOnceOnFirstUse) {
    Counter& a = sdk::SingletonClass<Counter>::Instance();
    Counter& b = sdk::SingletonClass<Counter>::Instance();
    EXPECT_EQ(&a, &b);
    // Two uses, one construction. The counter is never reset, as the instance lasts for the rest
    // of the process.
    EXPECT_EQ(Counter::made, 1);
}

}  // namespace
