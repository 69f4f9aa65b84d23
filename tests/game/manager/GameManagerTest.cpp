/*
 * Checks what a game manager holds and what depends on it: its registry and wallet, the play
 * inventories it renews for each game scene, the stored mark for reaching the top level, and the
 * source a tap is heard from. Most tests use the economy fixture's ready manager. One runs on a
 * bare engine to show that inventories cannot be built without a registry, and the last creates a
 * manager component from its registered name.
 */
#include "engine/audio/AudioSource.h"
#include "game/map/MapInventory.h"
#include "support/game/EconomyFixture.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"

namespace game {
namespace {

using test::EconomyFixture;

class Manager : public EconomyFixture {};

TEST_F(Manager, HoldsTheRegistryAndTheWalletOfItsObject) {
    EXPECT_EQ(manager->Resources(), resources);
    EXPECT_EQ(&GameManager::CurrentResources(), resources);
    ASSERT_NE(manager->Wallet(), nullptr);
    EXPECT_EQ(manager->levelHigherThanMax, 1);
    EXPECT_EQ(manager->SkinInventory(), nullptr) << "play inventories come with the game scene";
    EXPECT_EQ(manager->MapThemeInventory(), nullptr);
}

// The inventories do not exist until the first renewal, and a renewal delivers them already
// loaded: the four themes and the boy skin are there without a separate load call.
TEST_F(Manager, EveryGameSceneGetsNewLoadedInventories) {
    manager->RenewPlayInventories();
    const SkinInventory* firstSkins = manager->SkinInventory();
    ASSERT_NE(firstSkins, nullptr);
    ASSERT_NE(manager->MapThemeInventory(), nullptr);
    EXPECT_EQ(manager->MapThemeInventory()->Items().size(), 4u);
    EXPECT_NE(manager->SkinInventory()->BoySkin(), nullptr);
    manager->RenewPlayInventories();
    EXPECT_NE(manager->SkinInventory(), nullptr);
    EXPECT_EQ(manager->MapThemeInventory()->Items().size(), 4u);
}

// The same manager answers differently before and after the write, so the mark is looked up in the
// store when asked and not remembered from start-up.
TEST_F(Manager, ComesToMaxLevelForGoodOnceTheMarkIsStored) {
    EXPECT_FALSE(manager->isComeMaxLevel());
    prefs().SetInt(MapInventory::ON_MAX_LEVEL_KEY, 7);  // any value counts
    EXPECT_TRUE(manager->isComeMaxLevel());
}

TEST_F(Manager, ATapWhoseSourceWentWithItsScreenIsHeardFromTheManager) {
    auto* panel = engine::GameObject::Create("Panel");
    auto* own = panel->AddComponent<engine::AudioSource>();
    manager->PlayUITapSound(own);
    EXPECT_EQ(own->clip, manager->SoundClip(Settings::TapSound));
    EXPECT_TRUE(own->isPlaying());

    own->clip.reset();
    panel->SetActive(false);  // the button's screen closed as it was tapped
    manager->PlayUITapSound(own);
    bool heard = false;
    // Accepts any source on the manager's object except the music's. Playing the tap there would
    // replace the background clip.
    for (engine::AudioSource* s : manager->gameObject().GetComponents<engine::AudioSource>())
        heard = heard || (s != manager->AudioSourceBGM() && s->clip == manager->SoundClip(Settings::TapSound) && s->isPlaying());
    EXPECT_TRUE(heard) << "on a source of the manager's that is not the music's";
}

// Has no fixture, so it resets the engine itself: before, so that no earlier manager is found, and
// after, so that its own objects do not reach the next test.
TEST(ManagerAbsent, InventoriesRefuseToRunWithoutARegistry) {
    engine::ResetEngine();
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<sdk::AbstractGameManager>();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a manager of another class is no GameManager";
    EXPECT_THROW(MapThemeInventory{}, engine::InvalidOperationError);
    engine::ResetEngine();
}

}  // namespace
}  // namespace game

#include "engine/content/ComponentRegistry.h"
#include "engine/modules/EngineReset.h"
#include "game/manager/ManagerComponents.h"

namespace game {
namespace {

// Can use the Manager fixture from above because all unnamed namespaces at the same level of one
// translation unit are the same namespace.
TEST_F(Manager, TheManagersComponentsCanBeAuthoredByName) {
    RegisterManagerComponents();
    const auto* entry = engine::ComponentRegistry::Find("GameResources");
    ASSERT_NE(entry, nullptr);
    auto* object = engine::GameObject::Create("Authored");
    object->SetActive(false);
    // The registry's add function hands back a base type. The cast shows that the name creates
    // this very class, and IsA below that it also counts as the abstract base.
    auto* added = dynamic_cast<GameResources*>(entry->add(*object));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->registryPath, "registry/GameResources.json");
    EXPECT_TRUE(engine::ComponentRegistry::IsA(*added, typeid(sdk::AbstractGameResources)));
    EXPECT_NE(engine::ComponentRegistry::Find("GameManager"), nullptr);
}

}  // namespace
}  // namespace game
