// The level-editing scene "_Edit" of the shipped content, booted through the composition root:
// stepping through the level templates with its buttons, and the level numbers outside them.
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/App.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/editing/LevelTemplates.h"
#include "game/gameplay/editing/UIEditor.h"
#include "game/gameplay/play/GameController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/map/Map.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Pressing a button can load the scene again and destroy its objects, so the helpers look
// everything up afresh on each call. Tests should do the same and keep no raw pointers across
// Press.
class EditScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        data = brimlo::test::TempPath("edit");
        fs::remove_all(data);
    }
    void TearDown() override {
        // The driver goes before the app whose frames it runs.
        loop.reset();
        app.reset();
        // The resource root is process-wide and may point into the copy that is deleted below, so
        // it is set back to the shipped content for the tests that follow.
        engine::Resources::SetRoot(fs::path(BRIMLO_SOURCE_DIR) / "content");
        std::error_code ec;
        fs::remove_all(data, ec);
        // Set only by CopyOfContent; in the other tests the path is empty and there is nothing to
        // remove.
        if (!content.empty()) fs::remove_all(content, ec);
    }

    // Boots into the lobby (whose manager carries the registry), lets the app reach it, then
    // opens the editing scene as an author would.
    void Open(const fs::path& contentRoot = {}) {
        BootOptions boot;
        boot.dataDir = data;
        boot.contentRoot = contentRoot;
        boot.profile = ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";
        app = std::make_unique<App>(boot);
        loop = std::make_unique<engine::HeadlessDriver>();
        loop->Frames(2);
        engine::SceneManager::LoadScene("_Edit");
        // Gives the newly loaded scene its first frames before a test looks at it.
        loop->Frames(2);
    }
    // A copy of the shipped content that a test may break.
    fs::path CopyOfContent() {
        content = brimlo::test::TempPath("content");
        fs::remove_all(content);
        fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        return content;
    }

    void Press(const char* button) {
        engine::GameObject* object = engine::GameObject::Find(std::string("EditorUI/Safe/") + button);
        // A failed ASSERT leaves only this helper; the test itself goes on after the call.
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->Press();
        loop->Frames(2);
    }
    static GameController* Host() { return GameController::Existing(); }
    static std::string Label() {
        auto* editor = engine::GameObject::FindObjectOfType<UIEditor>();
        return editor && editor->levelText ? editor->levelText->text : std::string("(no label)");
    }
    // Gives the name only if exactly one level exists. Otherwise it gives the count, such as "0
    // levels" or "2 levels", so a level left over from the previous step fails the comparison with
    // a readable text.
    static std::string LevelShown() {
        auto levels = engine::GameObject::FindObjectsOfType<LevelController>();
        return levels.size() == 1 ? levels[0]->gameObject().name() : std::to_string(levels.size()) + " levels";
    }
    // The odd default stands for an absent key and cannot be mistaken for a real index such as 0.
    static int Stored() { return engine::PreferenceStore::Default().GetInt("CurrentLevel", -12345); }

    fs::path data, content;
    engine::LogCapture log;
    std::unique_ptr<App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;
};

TEST_F(EditScene, NextAndPreviousStepThroughTheTemplatesAndTheLabelFollows) {
    Open();
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Edit");
    EXPECT_FALSE(engine::PreferenceStore::Default().HasKey("CurrentLevel")) << "nothing stored yet";
    EXPECT_EQ(LevelShown(), "Level1");
    EXPECT_EQ(Label(), "Level 1");

    Press("Next");
    Press("Next");
    // An absent number counts as 0, so two steps give 2. The stored index starts at 0 and the
    // names at 1, hence Level3 below.
    EXPECT_EQ(Stored(), 2) << "twice from absent";
    EXPECT_EQ(Host()->levelIndex, 2);
    EXPECT_EQ(LevelShown(), "Level3");
    EXPECT_EQ(Label(), "Level 3");
    ASSERT_NE(Host()->ShownMap(), nullptr);
    EXPECT_EQ(Host()->ShownMap()->MapPrefab, "Levels/LevelController3");

    Press("Previous");
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(LevelShown(), "Level2");
    EXPECT_EQ(Label(), "Level 2");

    // The reloaded level has the same name, so the name cannot show that a load took place. This
    // reference turns false once the old object is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> before(&Host()->CurrentLevel()->gameObject());
    Press("Replay");
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(LevelShown(), "Level2");
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EditScene, PastEitherEndTheStepsComeRoundAndTheStoredNumberNamesTheLevelShown) {
    Open();
    const int count = LevelTemplates::Count();
    // With a single template both buttons would lead back to the same level and the checks below
    // would mean little.
    ASSERT_GE(count, 2);
    // Nothing is stored yet, so this steps from 0 to -1, which comes round to count - 1.
    Press("Previous");
    EXPECT_EQ(Label(), "Level " + std::to_string(count)) << "back from the first: the last";
    EXPECT_EQ(Stored(), count - 1);
    Press("Next");
    EXPECT_EQ(Label(), "Level 1") << "on from the last: the first";
    EXPECT_EQ(Stored(), 0);

    // Whatever number a store holds, the scene shows a template and stores its index.
    struct Case {
        std::int64_t stored;
        int shown;
    };
    // With 10 templates, for example, 10 comes round to index 0 and shows Level 1, 12 shows Level
    // 3, and both -1 and -11 show Level 10. The smallest int takes its expected value from Wrap,
    // because % gives a negative remainder there, so that row checks only that the scene agrees
    // with Wrap.
    const Case cases[] = {{count, 1},
                          {count + 2, 3},
                          {-1, count},
                          {-count - 1, count},
                          {std::numeric_limits<int>::max(), static_cast<int>(std::numeric_limits<int>::max() % count) + 1},
                          {std::numeric_limits<int>::min(), LevelTemplates::Wrap(std::numeric_limits<int>::min(), count) + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PreferenceStore::Default().SetInt("CurrentLevel", static_cast<int>(c.stored));
        Press("Replay");
        EXPECT_EQ(Label(), "Level " + std::to_string(c.shown));
        EXPECT_EQ(LevelShown(), "Level" + std::to_string(c.shown));
        // Replay also writes the index back, so the number out of range is gone from the store
        // after one load.
        EXPECT_EQ(Stored(), c.shown - 1);
    }
    // A step from the largest number does not overflow.
    engine::PreferenceStore::Default().SetInt("CurrentLevel", std::numeric_limits<int>::max());
    Press("Next");
    EXPECT_GE(Stored(), 0);
    EXPECT_LT(Stored(), count);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EditScene, TheLevelIsShownAloneInItsMapsThemeAndNoLevelPlayIsCreated) {
    Open();
    // The first Dog map of the registry, whichever order it has.
    int dogNumber = 0;
    // Stops at the first Dog map and leaves the scene showing it; the checks below rely on that.
    for (int n = 1; n <= LevelTemplates::Count() && dogNumber == 0; ++n) {
        engine::PreferenceStore::Default().SetInt("CurrentLevel", n - 1);
        Press("Replay");
        if (Host()->ShownMap() && Host()->ShownMap()->Theme == MapThemeEnum::Dog) dogNumber = n;
    }
    ASSERT_NE(dogNumber, 0) << "the shipped levels have a Dog map";
    // Leaves time for anything that looks up the level play every frame to create one by mistake.
    loop->Frames(30);
    EXPECT_EQ(GamePlay::Existing(), nullptr) << "looking up the level play from the level made none";
    EXPECT_EQ(LevelShown(), "Level" + std::to_string(dogNumber)) << "exactly the level chosen, and no other";
    EXPECT_EQ(ShownMap(), Host()->ShownMap());
    EXPECT_EQ(PlayingTheme(LevelPlay()), MapThemeEnum::Dog);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->backgroundColor, ThemeBackground(MapThemeEnum::Dog));
    bool dogTiles = false;
    // Searches all cells of the tilemaps; the upper bounds are exclusive. One tile whose name
    // starts with "Dog_" is enough.
    for (engine::Tilemap* map : engine::GameObject::FindObjectsOfType<engine::Tilemap>()) {
        const engine::BoundsInt b = map->cellBounds();
        for (int y = b.min.y; y < b.max().y; ++y)
            for (int x = b.min.x; x < b.max().x; ++x)
                if (auto tile = map->GetTile({x, y})) dogTiles = dogTiles || tile->name().rfind("Dog_", 0) == 0;
    }
    EXPECT_TRUE(dogTiles) << "the walls wear the theme's tiles";
    LevelController* level = Host()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->lineRenderer(), nullptr);
    EXPECT_TRUE(level->lineRenderer()->enabled()) << "the tip line shows the intended throw";
    ThrowerController* thrower = level->throwerController.Get();
    ASSERT_NE(thrower, nullptr);
    EXPECT_TRUE(thrower->gameObject().activeInHierarchy());
    auto* character = thrower->gameObject().GetComponent<ThemeCharacterController>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->ThemeEnum(), MapThemeEnum::Dog);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EditScene, ABrokenOrMissingTemplateIsReportedAndTheButtonsStillWork) {
    const fs::path root = CopyOfContent();
    // Overwrites the copy's second template before the boot, so the app never sees the good
    // version.
    std::ofstream(root / "Levels" / "LevelController2.json") << "{ not a template";
    Open(root);
    Press("Next");
    EXPECT_TRUE(log.Contains("LevelController2.json", engine::LogLevel::Error));
    EXPECT_EQ(Label(), "Level 2") << "the label still says where the author is";
    // The broken level leaves nothing behind, neither a half-built one nor the one shown before.
    EXPECT_EQ(LevelShown(), "0 levels");
    Press("Next");
    EXPECT_EQ(LevelShown(), "Level3");

}

TEST_F(EditScene, WithNoTemplatesAtAllTheSceneStaysUpAndSaysSo) {
    const fs::path root = CopyOfContent();
    for (const auto& entry : fs::directory_iterator(root / "Levels"))
        if (entry.path().extension() == ".json") fs::remove(entry.path());
    Open(root);
    EXPECT_TRUE(log.Contains("no level template", engine::LogLevel::Error));
    ASSERT_NE(Host(), nullptr);
    // Real level numbers start at 1, so 0 says that there is none.
    EXPECT_EQ(Host()->LevelNumber(), 0);
    EXPECT_EQ(Label(), "No level templates");
    Press("Next");
    Press("Previous");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Edit");
    EXPECT_EQ(Label(), "No level templates");
    // With a count of 0 there is nothing to wrap by, so the steps are plain arithmetic: 0 to 1 and
    // back to 0.
    EXPECT_EQ(Stored(), 0) << "the steps are stored as they are, to be brought among templates once there are some";
}

}  // namespace
}  // namespace game
