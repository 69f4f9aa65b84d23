/*
 * Loads game registries through GameResources and checks the tables it builds and the messages it
 * raises. The fixture holds a GameResources on an inactive object. Most tests write a small
 * registry from RegistryFiles into a temporary folder, damage it before or after writing, and pass
 * the returned path to LoadFrom. A rejected registry shows up as an engine::ContentError, while a
 * bad map that is not the default one becomes a line in leftOut. One test wakes the object
 * instead, which loads the game's own content, and OrderedTable is tested alone without the
 * fixture.
 */
#include "engine/core/GameObject.h"
#include "game/settings/Settings.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"
#include "game/reward/ProgressRewardSettings.h"
#include "game/skin/SkinSettings.h"
#include "game/theme/MapThemeSettings.h"
#include "support/EngineFixture.h"
#include "support/game/RegistryFiles.h"

#include <gmock/gmock.h>

#include <functional>

namespace game {
namespace {

using brimlo::test::EngineFixture;
using test::RegistryFiles;
using testing::HasSubstr;

class Registry : public EngineFixture {
protected:
    // The base SetUp runs before the first engine object is created. The component is added while
    // its object is inactive, so nothing is loaded until a test calls LoadFrom or activates the
    // holder.
    void SetUp() override {
        EngineFixture::SetUp();
        holder = engine::GameObject::Create("Resources");
        holder->SetActive(false);  // wake later, so that registryPath can be changed first
        resources = holder->AddComponent<GameResources>();
        folder = brimlo::test::TempPath("registry");
    }
    void TearDown() override {
        // remove_all does nothing for a folder that does not exist, so tests that never write a
        // registry need no special case.
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    // The message of the ContentError that loading `files` raises ("" when it loads).
    std::string LoadError(const RegistryFiles& files) {
        // Only ContentError is turned into text. Any other exception leaves this helper and fails
        // the test, so a wrong exception type cannot pass for a proper message.
        try {
            // Write puts the whole set on disk and returns the path that LoadFrom takes, so
            // repeated calls in one test load whatever the latest set says.
            resources->LoadFrom(files.Write(folder));
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }

    // Plain pointers that the fixture does not delete. They are set anew in SetUp for each test.
    engine::GameObject* holder = nullptr;
    GameResources* resources = nullptr;
    std::filesystem::path folder;
};

TEST(OrderedTable, EnumeratesInInsertionOrderAndAnUpdateKeepsItsPlace) {
    OrderedTable<int, int> table;
    table.Set(30, 1);
    table.Set(-5, 2);
    table.Set(7, 3);
    // The second Set for -5 replaces 2 with 9 but leaves the key between 30 and 7. A table that
    // erased and inserted again would list it last.
    table.Set(-5, 9);
    std::vector<std::pair<int, int>> seen(table.begin(), table.end());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{30, 1}, {-5, 9}, {7, 3}}));
    EXPECT_EQ(FirstKeyWithValue(table, 9), -5);
    // With no match the result is key 0, which is not in this table. A caller cannot tell that
    // from a real entry whose key is 0.
    EXPECT_EQ(FirstKeyWithValue(table, 4), 0);
    // Reading an absent key must throw. The cast to void discards the result, which is not wanted
    // here.
    EXPECT_THROW((void)table.At(8), engine::ContentError);
}

TEST_F(Registry, TheGamesOwnRegistryLoadsOnWakeAndIsConsistent) {
    // Activation wakes the component, which loads from its unchanged registryPath. No temporary
    // registry is written in this test.
    holder->SetActive(true);
    ASSERT_TRUE(resources->IsLoaded());
    const GameResources& r = *resources;
    EXPECT_EQ(r.AllMapSettings.size(), 100u);
    EXPECT_EQ(r.MapOrders.size(), 100u);
    int expectedOrder = 1;
    for (const auto& [id, order] : r.MapOrders) {
        EXPECT_EQ(order, expectedOrder++) << "authored orders run 1..N in table order";
        // At throws for an unknown id, so the loop also proves that every ordered id has a map. As
        // both tables hold 100 distinct keys, no map is without an order either.
        const Map& map = r.AllMapSettings.At(id)->map;
        // The prefab name follows from the order: the map with order 37 must name
        // Levels/LevelController37.
        EXPECT_EQ(map.MapPrefab, "Levels/LevelController" + std::to_string(map.order));
        EXPECT_EQ(map.order, order);
    }
    EXPECT_EQ(r.DefaultMapSettings->map.order, 1);

    // The theme ids are fixed by the stored keys of players who own them.
    const std::pair<MapThemeEnum, std::int32_t> themes[] = {{MapThemeEnum::Toilet, -1320080184},
                                                            {MapThemeEnum::Football, 1783686648},
                                                            {MapThemeEnum::Captain, 977038685},
                                                            {MapThemeEnum::Dog, -567113415}};
    ASSERT_EQ(r.AllMapThemeSettings.size(), 4u);
    for (const auto& [type, id] : themes) {
        // Asserting before At makes a missing theme fail with its enum name instead of an
        // exception that does not say which theme was expected.
        ASSERT_TRUE(r.AllMapThemeSettings.Contains(id)) << EnumName(type);
        EXPECT_EQ(r.AllMapThemeSettings.At(id)->theme.Type, type);
    }
    EXPECT_EQ(r.DefaultMapThemeSettings->theme.Type, MapThemeEnum::Toilet);
    EXPECT_EQ(r.DefaultProgressRewardSettings->progressReward.Name(), "Football");
    EXPECT_EQ(r.DefaultBoySkinSettings->skin.type, SkinType::BOY);
    EXPECT_EQ(r.DefaultGirlSkinSettings->skin.type, SkinType::GIRL);

    // Every sound the game plays by name must be authored.
    std::vector<std::string> names = {Settings::BackGroundSound, Settings::LoseSound, Settings::WinSound,
                                      Settings::PaperOnFireSound, Settings::TapSound, Settings::NewMap};
    names.insert(names.end(), Settings::CatchSounds.begin(), Settings::CatchSounds.end());
    names.insert(names.end(), Settings::ThrowSounds.begin(), Settings::ThrowSounds.end());
    for (const auto& name : names) EXPECT_TRUE(r.AllSoundClips.Contains(name)) << name;
}

TEST_F(Registry, ADefaultAndATableEntryNamingOneFileAreOneObject) {
    resources->LoadFrom(RegistryFiles().Write(folder));
    const auto id = resources->DefaultMapSettings->map.Id();
    // Compares the objects' identity, not their contents: two loaded copies of the same file would
    // fail here.
    EXPECT_EQ(resources->AllMapSettings.At(id), resources->DefaultMapSettings);
    EXPECT_EQ(resources->MapOrders.At(id), 1);
    // Table order is the authored order, whatever the ids sort to.
    std::vector<std::string> names;
    for (const auto& [key, settings] : resources->AllMapSettings) names.push_back(settings->map.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"M1", "M2", "M3"}));
}

// Each case breaks one agreement between tables that are otherwise sound, and expects a message
// precise enough to find the entry by its index, key or name.
TEST_F(Registry, InconsistentTablesFailNamingTheEntry) {
    // The spoil function edits the registry JSON or an asset before anything is written. Each
    // string in expected must occur somewhere in the message, in any order.
    struct Case {
        const char* what;
        std::function<void(RegistryFiles&)> spoil;
        std::vector<std::string> expected;
    };
    // Unspoiled, M1, M2 and M3 hold orders 1, 2 and 3. Giving entry 2 order 1 yields 1, 2, 1, so
    // the clash is reported at entry 2 and points back to entry 0. With three maps, 0 and 4 both
    // fall outside 1..3. The theme case edits only Type: the table keeps Dog's key, while the id
    // worked out from the asset becomes Captain's, 977038685.
    const Case cases[] = {
        {"map key is not the map's id", [](RegistryFiles& f) { f.registry["AllMapSettings"][1]["key"] = 42; },
         {"AllMapSettings entry 1", "key 42", "'M2'", "differs from the map's Id"}},
        {"map without an order", [](RegistryFiles& f) { f.registry["MapOrders"].erase(2); },
         {"AllMapSettings entry 2", "'M3'", "no order in MapOrders"}},
        {"order held twice", [](RegistryFiles& f) { f.registry["MapOrders"][2]["order"] = 1; },
         {"MapOrders entry 2", "order 1 is already held by entry 0"}},
        {"order above N", [](RegistryFiles& f) { f.registry["MapOrders"][0]["order"] = 4; },
         {"MapOrders entry 0", "order 4 is outside 1..3"}},
        {"order 0", [](RegistryFiles& f) { f.registry["MapOrders"][1]["order"] = 0; },
         {"MapOrders entry 1", "order 0 is outside 1..3"}},
        {"order for no map", [](RegistryFiles& f) { f.registry["MapOrders"].push_back({{"key", 77}, {"order", 4}}); },
         {"MapOrders entry 3", "key 77", "no entry with this key in AllMapSettings"}},
        {"reward key is not the reward's id", [](RegistryFiles& f) { f.registry["AllProgressRewardSettings"][0]["key"] = 5; },
         {"AllProgressRewardSettings entry 0", "'R1'", "differs from the reward's Id"}},
        {"reward orders with a gap", [](RegistryFiles& f) { f.registry["MapRewardOrders"][1]["order"] = 3; },
         {"MapRewardOrders entry 1", "order 3 is outside 1..2"}},
        {"reward without an order", [](RegistryFiles& f) { f.registry["MapRewardOrders"].erase(0); },
         {"AllProgressRewardSettings entry 0", "'R1'", "no order in MapRewardOrders"}},
        {"theme key is not the theme's id", [](RegistryFiles& f) { f.assets["Theme/Dog.json"]["theme"]["Type"] = "Captain"; },
         {"AllMapThemeSettings entry 1", "differs from the theme's Id 977038685"}},
        {"skin key is not the skin's id", [](RegistryFiles& f) { f.assets["Skin/Girl.json"]["skin"]["type"] = "BOY"; },
         {"AllSkinSettings entry 1", "'Skin13'", "differs from the skin's Id"}},
        {"key given twice", [](RegistryFiles& f) { f.registry["AllMapSettings"].push_back(f.registry["AllMapSettings"][0]); },
         {"AllMapSettings[3].key", "appears twice"}},
        {"default map outside the table",
         [](RegistryFiles& f) {
             // The extra map is complete in itself, so the load can fail only because the default
             // is not listed in the table.
             f.assets["Map/Extra.json"] = {{"map", {{"Name", "Extra"}, {"MapPrefab", "Levels/LevelController9"}, {"order", 9}, {"Theme", "Dog"}}}};
             f.registry["DefaultMapSettings"] = "Map/Extra.json";
         },
         {"DefaultMapSettings ('Extra') is not an entry of AllMapSettings"}},
        {"girl skin as the default boy skin", [](RegistryFiles& f) { f.registry["DefaultBoySkinSettings"] = "Skin/Girl.json"; },
         {"DefaultBoySkinSettings ('Skin13') is not a boy skin"}},
        {"no theme at all",
         [](RegistryFiles& f) {
             // Removing the whole table is not reported as a missing field. The failure comes from
             // the default theme, which no longer has a table to belong to.
             f.registry.erase("AllMapThemeSettings");
         },
         {"DefaultMapThemeSettings ('Toilet') is not an entry of AllMapThemeSettings"}},
    };
    for (const Case& c : cases) {
        // A fresh set for every case keeps the damage from adding up. The GameResources object is
        // the same throughout, so it has to take a new load after each failed one.
        RegistryFiles files;
        c.spoil(files);
        const std::string message = LoadError(files);
        // An assertion failure ends the whole test, so the later cases are not run once one bad
        // registry loads.
        ASSERT_FALSE(message.empty()) << c.what << ": loaded";
        EXPECT_THAT(message, HasSubstr("GameResources.json")) << c.what;
        for (const auto& part : c.expected) EXPECT_THAT(message, HasSubstr(part)) << c.what;
        EXPECT_FALSE(resources->IsLoaded()) << c.what << ": a failed load leaves nothing half-loaded";
        EXPECT_EQ(resources->AllMapSettings.size(), 0u) << c.what;
    }
}

// Covers faults within a single file, where the message must give the file and the path of the
// field, such as map.order or MapOrders[0].key.
TEST_F(Registry, ABadAssetFileFailsNamingTheFileAndTheField) {
    // A map other than the default one whose own file is bad is left out of the order with the
    // same message as a line, and the rest loads.
    struct Case {
        const char* what;
        std::function<void(RegistryFiles&)> spoil;
        std::vector<std::string> expected;
        // True when the load is expected to succeed without the map. Faults in M1 stay false
        // because it is the default map, and so do faults in skins, rewards and the registry file
        // itself.
        bool leftOut = false;
    };
    // The oversized key 4294967296 is 2 to the power 32, one more than the largest unsigned 32-bit
    // value. Cut down to 32 bits it would become 0, so it has to be refused, not truncated.
    const Case cases[] = {
        {"missing field", [](RegistryFiles& f) { f.assets["Map/M2.json"]["map"].erase("order"); },
         {"M2.json", "field 'map.order': missing"}, true},
        {"wrong type", [](RegistryFiles& f) { f.assets["Map/M1.json"]["map"]["order"] = "first"; },
         {"M1.json", "field 'map.order'", "expected an integer"}},
        {"unknown theme", [](RegistryFiles& f) { f.assets["Map/M3.json"]["map"]["Theme"] = "Lava"; },
         {"M3.json", "field 'map.Theme'", "unknown name 'Lava'"}, true},
        {"misspelt field", [](RegistryFiles& f) { f.assets["Skin/Boy.json"]["skin"]["Nmae"] = "x"; },
         {"Boy.json", "field 'skin.Nmae': no such field"}},
        {"reward for nothing", [](RegistryFiles& f) { f.assets["ProgressReward/R2.json"]["progressReward"]["Price"] = 0; },
         {"R2.json", "field 'progressReward.Price'"}},
        {"missing asset file", [](RegistryFiles& f) { f.registry["AllMapSettings"][2]["asset"] = "Map/Nowhere.json"; },
         {"Nowhere.json", "cannot be read"}, true},
        {"absolute asset path", [](RegistryFiles& f) { f.registry["AllMapSettings"][0]["asset"] = "/etc/passwd"; },
         {"GameResources.json", "field 'AllMapSettings[0].asset'", "relative to the registry"}},
        {"path out of the registry", [](RegistryFiles& f) { f.registry["DefaultMapSettings"] = "../Map/M1.json"; },
         {"GameResources.json", "field 'DefaultMapSettings'", "'../Map/M1.json'"}},
        {"order as text", [](RegistryFiles& f) { f.registry["MapOrders"][0]["order"] = "1"; },
         {"GameResources.json", "field 'MapOrders[0].order'", "expected an integer"}},
        {"key too large for an id", [](RegistryFiles& f) { f.registry["MapOrders"][0]["key"] = 4294967296LL; },
         {"field 'MapOrders[0].key'", "does not fit a 32-bit integer"}},
    };
    for (const Case& c : cases) {
        RegistryFiles files;
        c.spoil(files);
        // Not const, because for a map left out the text to check comes from leftOut and replaces
        // the empty load error.
        std::string message = LoadError(files);
        if (c.leftOut) {
            EXPECT_EQ(message, "") << c.what;
            // The size is asserted first because the next line reads element 0.
            ASSERT_EQ(resources->leftOut.size(), 1u) << c.what;
            message = resources->leftOut[0];
            EXPECT_THAT(message, HasSubstr("registry: a map is left out of the order: ")) << c.what;
            // Two of the three maps remain, and their orders with them: the entry must vanish from
            // both tables, or the tables would no longer agree.
            EXPECT_EQ(resources->AllMapSettings.size(), 2u) << c.what;
            EXPECT_EQ(resources->MapOrders.size(), 2u) << c.what;
        }
        // Serves both kinds of case: a fatal one must have thrown, and a left-out one must have
        // given a line that is not empty.
        ASSERT_FALSE(message.empty()) << c.what << ": loaded";
        for (const auto& part : c.expected) EXPECT_THAT(message, HasSubstr(part)) << c.what;
    }
}

TEST_F(Registry, ADamagedMapIsLeftOutAndTheOrdersCloseUp) {
    // The path is kept so that files can be damaged on disk and the same registry loaded again.
    const auto file = RegistryFiles().Write(folder);
    RegistryFiles::WriteText(folder / "Map" / "M2.json", "{\"map\": {\"Name\": \"M2\",");
    resources->LoadFrom(file);
    ASSERT_EQ(resources->leftOut.size(), 1u);
    EXPECT_THAT(resources->leftOut[0], HasSubstr("M2.json: malformed JSON"));
    std::vector<std::pair<std::int32_t, std::int32_t>> orders(resources->MapOrders.begin(), resources->MapOrders.end());
    // M3 was authored with order 3 and moves to 2 once M2 is gone, so the orders still run from 1
    // without a gap. The keys are hashes of "Map" followed by the map's name.
    EXPECT_EQ(orders, (std::vector<std::pair<std::int32_t, std::int32_t>>{{sdk::EntityIdHash("MapM1"), 1},
                                                                         {sdk::EntityIdHash("MapM3"), 2}}));

    // The default map is the first level: without it the registry does not load.
    RegistryFiles::WriteText(folder / "Map" / "M1.json", "{\"map\": ");
    try {
        // M2 is still damaged from the first half, yet the error must name M1, because only the
        // default map's fault stops the load.
        resources->LoadFrom(file);
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("M1.json: malformed JSON"));
    }
}

// Dog is not the default theme, but its broken file still fails the whole load. Leaving an entry
// out applies to maps alone.
TEST_F(Registry, MalformedJsonNamesTheFile) {
    const auto file = RegistryFiles().Write(folder);
    RegistryFiles::WriteText(folder / "Theme" / "Dog.json", "{\"theme\": {\"Name\": \"Dog\",");
    try {
        resources->LoadFrom(file);
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Dog.json: malformed JSON"));
    }
}

// A registry asset that is a symbolic link out of the registry's folder is refused as "../" is.
TEST_F(Registry, AnAssetLinkedFromOutsideTheRegistryFolderIsRefused) {
    const auto file = RegistryFiles().Write(folder);
    // A sibling of the registry folder, so TearDown does not remove it and the test has to do so
    // itself.
    const auto outside = folder.parent_path() / (folder.filename().string() + "-outside");
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    // Moving the file frees its name for the link, since create_symlink fails on an existing path.
    // The contents stay valid, so only the location can cause the refusal.
    std::filesystem::rename(folder / "Skin" / "Boy.json", outside / "Boy.json");
    std::filesystem::create_symlink(outside / "Boy.json", folder / "Skin" / "Boy.json");
    try {
        resources->LoadFrom(file);
        // ADD_FAILURE does not return, unlike FAIL, so the outside folder is removed even when the
        // load wrongly succeeds.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("GameResources.json"));
        EXPECT_THAT(e.what(), HasSubstr("leads outside the registry's folder"));
    }
    std::filesystem::remove_all(outside);
}

TEST_F(Registry, AnOmittedDefaultFallsBackToTheConventionalAsset) {
    RegistryFiles files;
    files.registry.erase("DefaultMapThemeSettings");
    // The fallback looks for this file name, so Toilet's asset is copied to it.
    files.assets["Theme/MapTheme_Toilet.json"] = files.assets["Theme/Toilet.json"];
    // The table entry is pointed at the same file, so that the default and the entry are one
    // object. The entry's key still fits because the copied contents give the same id.
    files.registry["AllMapThemeSettings"][0]["asset"] = "Theme/MapTheme_Toilet.json";
    resources->LoadFrom(files.Write(folder));
    EXPECT_EQ(resources->DefaultMapThemeSettings->theme.Type, MapThemeEnum::Toilet);
}

}  // namespace
}  // namespace game
