/*
 * Tests the reusable map manager through a minimal subclass that only exposes its inputs. The
 * fixture registers the types and a Crate template, then parses three numbered maps from JSON
 * text. Started builds a manager on an inactive object, hands it maps and a holder, activates it
 * and runs a frame, after which the tests look at the chosen map and the objects under the holder.
 * The last test goes through Resources instead, reading map files from a temporary folder.
 */
#include "engine/content/ContentJson.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/setup/EngineComponents.h"
#include "sdk/maps/AbstractMapManager.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <fstream>

// A game's own manager: the reusable one gives it everything.
class TestMapManager : public sdk::AbstractMapManager {
public:
    // Replaces the inputs the manager works from, so it has to be called before the manager's
    // object is activated. A null test map means that the list is used.
    void SetMaps(std::vector<std::shared_ptr<const MapAsset>> maps, std::shared_ptr<const MapAsset> test = nullptr) {
        _allMaps = std::move(maps);
        _testMap = std::move(test);
    }
    void SetHolder(engine::GameObject* holder) { _mapHolder = holder; }
};

namespace {

using brimlo::test::EngineFixture;
using engine::GameObject;
using ::testing::HasSubstr;
using MapAsset = sdk::AbstractMapManager::MapAsset;

class MapManager : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
        sdk::AbstractMapManager::RegisterAssets();
        // Has to come before the maps are parsed, since a map naming an unknown prefab is
        // rejected.
        engine::Resources::Add<engine::ObjectTemplate>("maps/Crate", engine::ObjectTemplate::Parse(R"({"name": "Crate"})", "Crate.json"));
        for (int level : {1, 2, 3}) maps.push_back(MapNumbered(level));
    }

    // Builds a map whose first item sits at (level, 2). The missing third coordinate reads as
    // zero, so level 1 gives (1, 2, 0).
    static std::shared_ptr<const MapAsset> MapNumbered(int level) {
        const std::string text = R"({"level": )" + std::to_string(level) +
                                 R"(, "material": "Bricks", "tags": ["t"], "mapItems": [
            {"prefab": "maps/Crate", "position": [)" + std::to_string(level) + R"(, 2]},
            {"prefab": "maps/Crate", "position": [0, 0, 1]}]})";
        return std::make_shared<const MapAsset>(MapAsset::FromJson(engine::ContentJson::Parse(text, "Map.json")));
    }

    // A manager started in a fresh holder.
    TestMapManager* Started(std::shared_ptr<const MapAsset> test = nullptr) {
        holder = GameObject::Create("Holder");
        auto* object = GameObject::Create("MapManager");
        // Kept inactive until maps and holder are set; otherwise the manager could start up with
        // nothing to copy.
        object->SetActive(false);
        auto* manager = object->AddComponent<TestMapManager>();
        manager->SetMaps(maps, std::move(test));
        manager->SetHolder(holder);
        object->SetActive(true);
        // Gives the manager a frame to start in, so callers can read the active map as soon as
        // this returns.
        driver.Frame();
        return manager;
    }

    // In ascending order, so maps[i] carries level i + 1.
    std::vector<std::shared_ptr<const MapAsset>> maps;
    GameObject* holder = nullptr;
};

TEST_F(MapManager, StartsAtLevelZeroWithACopyOfTheFirstMapWhoseObjectsSitUnderTheHolder) {
    TestMapManager* manager = Started();
    EXPECT_EQ(manager->Level(), 0);
    ASSERT_NE(manager->ActiveMap(), nullptr);
    EXPECT_NE(manager->ActiveMap().get(), maps[0].get()) << "a copy, not the authored asset";
    EXPECT_EQ(manager->ActiveMap()->level, 1);
    EXPECT_EQ(manager->ActiveMap()->material, "Bricks");
    EXPECT_EQ(manager->ActiveMap()->tags, std::vector<std::string>{"t"});
    const auto& children = holder->transform().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().name(), "Crate");
    EXPECT_EQ(children[0]->position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(children[1]->position(), glm::vec3(0, 0, 1));
}

TEST_F(MapManager, TheCurrentMapComesRoundAfterTheLastAndNextLevelMakesNoCopy) {
    TestMapManager* manager = Started();
    const auto first = manager->ActiveMap();
    for (int i = 0; i < 4; ++i) manager->LoadNextLevel();
    EXPECT_EQ(manager->Level(), 4);
    // The level counts on without wrapping and only the choice of map wraps: 4 % 3 = 1 picks
    // maps[1].
    EXPECT_EQ(manager->CurrentMap(), maps[1]) << "three maps, level 4: the second";
    // Moving on changes the level alone. The active map and the two objects under the holder stay
    // those made at the start.
    EXPECT_EQ(manager->ActiveMap(), first);
    EXPECT_EQ(holder->transform().children().size(), 2u);
}

TEST_F(MapManager, ATestMapIsUsedWhateverTheLevel) {
    auto test = MapNumbered(9);
    TestMapManager* manager = Started(test);
    EXPECT_EQ(manager->ActiveMap()->level, 9);
    manager->LoadNextLevel();
    manager->LoadNextLevel();
    // Compared by pointer: the current map is the given asset itself, also after two level
    // changes.
    EXPECT_EQ(manager->CurrentMap(), test);
}

TEST_F(MapManager, WithNoMapToCopyTheStartIsAnErrorAndThereIsNoActiveMap) {
    // Has to happen before Started, which passes a copy of this list to the manager.
    maps.clear();
    TestMapManager* manager = Started();
    EXPECT_EQ(manager->ActiveMap(), nullptr);
    EXPECT_TRUE(log.Contains("no map to create", engine::LogLevel::Error));
    // The failed start is logged and not thrown, and the manager stays available to lookups.
    EXPECT_EQ(sdk::AbstractMapManager::Instance(), manager);
}

TEST_F(MapManager, TheAbstractManagerIsNeverCreatedByALookup) {
    EXPECT_EQ(sdk::AbstractMapManager::Instance(), nullptr);
    // The lookup must not leave an empty holder object behind when the type cannot be constructed.
    EXPECT_TRUE(GameObject::FindObjectsOfType<GameObject>().empty());
}

TEST_F(MapManager, AMapAssetFileIsReadByResourcesAndItsFaultsNameTheField) {
    const auto root = brimlo::test::TempPath("content");
    std::filesystem::create_directories(root / "maps");
    // Leaves out the position, which is expected to read as the zero vector.
    std::ofstream(root / "maps" / "One.json") << R"({"level": 4, "mapItems": [{"prefab": "maps/Crate"}]})";
    std::ofstream(root / "maps" / "Bad.json") << R"({"level": 1, "mapItems": [{"prefab": "maps/Nowhere"}]})";
    std::ofstream(root / "maps" / "Typo.json") << R"({"levle": 1})";
    // The root is shared by the whole process, so it is remembered here and set back at the end.
    const std::filesystem::path original = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    // The new root holds no file for this prefab, so the template is registered by hand for
    // One.json to resolve.
    engine::Resources::Add<engine::ObjectTemplate>("maps/Crate", engine::ObjectTemplate::Parse(R"({"name": "Crate"})", "Crate.json"));
    auto one = engine::Resources::Require<MapAsset>("maps/One");
    EXPECT_EQ(one->level, 4);
    ASSERT_EQ(one->mapItems.size(), 1u);
    EXPECT_EQ(one->mapItems[0].position, glm::vec3(0.0f));
    // Caught by hand because the message is inspected: it has to name both the file and the path
    // of the field, including the item's index.
    try {
        engine::Resources::Require<MapAsset>("maps/Bad");
        ADD_FAILURE() << "a missing prefab loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Bad.json"));
        EXPECT_THAT(e.what(), HasSubstr("mapItems[0].prefab"));
    }
    // A misspelt key is an error and is not skipped as unknown.
    EXPECT_THROW(engine::Resources::Require<MapAsset>("maps/Typo"), engine::ContentError);
    engine::Resources::SetRoot(original);
    std::filesystem::remove_all(root);
}

}  // namespace
