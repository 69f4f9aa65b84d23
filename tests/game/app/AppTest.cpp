/*
 * Boots the game through App with different data folders, service profiles and content roots, then
 * checks what is left standing: the manager, the store, the haptics and the log. The Boot fixture
 * gives its tests an empty temporary folder and a log capture; a test fills BootOptions, boots,
 * and reads the result from the App and from process-wide places such as PreferenceStore::Default,
 * Platform::Installed and SceneManager. Those places are shared, so an old App has to end before
 * the next one is built. Frames run only where a test drives a HeadlessDriver, so state read
 * before that is what the boot alone produced.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/standins/DesktopHaptics.h"
#include "engine/standins/RecordingHaptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/App.h"
#include "game/app/BootCheck.h"
#include "game/support/GameRandom.h"
#include "game/settings/Settings.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "support/EngineFixture.h"
#include "support/StoreFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Members are destroyed in reverse order, so log outlives app and still captures what the app logs
// while it ends.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        folder = brimlo::test::TempPath("boot");
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The app goes first because its store file may lie in the folder that is removed below.
        app.reset();
        // The error-code overloads keep a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    // Ends any running app and boots a new one. The returned reference, and a manager pointer
    // taken from it, hold only until the next boot or app.reset().
    App& BootWith(BootOptions options) {
        // Without this, make_unique would build the new App while the old one lives, and the old
        // one would end afterwards. The end of an App clears the installed haptics, so a late end
        // could take away what the new boot had just installed.
        app.reset();
        app = std::make_unique<App>(std::move(options));
        return *app;
    }
    // Straight into the lobby; the way through the loading scene has tests of its own.
    App& BootIn(const fs::path& dataDir) {
        BootOptions options;
        options.dataDir = dataDir;
        options.profile = ServiceProfile::Test;
        options.firstScene = "Lobby";
        return BootWith(std::move(options));
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // boot reads it. An existing file is replaced.
        std::ofstream(file) << text;
    }

    fs::path folder;
    engine::LogCapture log;
    std::unique_ptr<App> app;
};

TEST_F(Boot, TheLobbyCarriesTheRealManagerOnAPersistentObject) {
    App& a = BootIn(folder / "data");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_NE(std::find(a.scenes().begin(), a.scenes().end(), "Lobby"), a.scenes().end());
    GameManager* manager = a.manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, GameManager::Instance());
    engine::GameObject& holder = manager->gameObject();
    EXPECT_EQ(holder.name(), "GameManager");
    EXPECT_EQ(holder.scene(), &engine::SceneManager::PersistentScene()) << "the manager survives scene loads";
    ASSERT_NE(manager->Resources(), nullptr);
    EXPECT_TRUE(manager->Resources()->IsLoaded());
    EXPECT_FALSE(manager->Resources()->AllMapSettings.empty());
    EXPECT_NE(holder.GetComponent<engine::AudioSource>(), nullptr);
    ASSERT_NE(manager->Wallet(), nullptr);
    ASSERT_NE(manager->SkinShop(), nullptr);
    // The capture has been running since before the boot, so this covers the whole start.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Before its first frame the manager takes the app into the lobby.
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::Init);
    engine::HeadlessDriver driver;
    driver.Frame();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::LobbyHome);
    // One frame makes two changes, Init to Lobby and Lobby to LobbyHome, which is why the previous
    // state is Lobby and not Init.
    EXPECT_EQ(manager->PreviousState->Value(), sdk::GameState::Lobby);
}

TEST_F(Boot, TheStoreAndEveryFileLiveInTheDataFolder) {
    // SetUp made only the outer folder, so the boot has to create all three levels below it.
    App& a = BootIn(folder / "made" / "on" / "demand");
    EXPECT_FALSE(a.storeInMemory());
    EXPECT_EQ(a.storePath(), folder / "made" / "on" / "demand" / App::STORE_FILE);
    EXPECT_TRUE(fs::exists(a.storePath()));
    EXPECT_EQ(engine::PreferenceStore::Default().path(), a.storePath());
    engine::PreferenceStore::Default().SetString("note", "kept");

    // BootIn ends the first app before it opens the store again, so the note has to come back from
    // the file in the data folder. Nothing here saves explicitly.
    BootIn(folder / "made" / "on" / "demand");
    EXPECT_EQ(engine::PreferenceStore::Default().GetString("note"), "kept") << "a second boot reads the same store";
}

TEST_F(Boot, AStoreThatCannotBeMadeKeepsProgressInMemoryAndSaysWhyOnce) {
    // A data folder below a plain file can never be made, even by a superuser.
    Write(folder / "file", "not a folder");
    App& a = BootIn(folder / "file" / "data");
    EXPECT_TRUE(a.storeInMemory());
    EXPECT_NE(a.storeStatus().find("kept in memory"), std::string::npos) << a.storeStatus();
    EXPECT_NE(a.storeStatus().find((folder / "file" / "data").string()), std::string::npos) << a.storeStatus();
    // One failure gives one error line, so a repeated attempt that logged again would fail here.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("kept in memory", LogLevel::Error));

    GameManager* manager = a.manager();
    ASSERT_NE(manager, nullptr) << "the game starts";
    ASSERT_NE(manager->Wallet(), nullptr);
    manager->Wallet()->Deposit(sdk::Price(sdk::Currency::WinPoint, 3));
    // The key is asked of the account itself, so the next check reads the very entry the wallet
    // wrote. The store in memory starts empty, so a deposit of 3 must read back as 3 both from the
    // store and from the balance.
    const std::string key = manager->Wallet()->DefaultAccount().StoreKey("");
    EXPECT_FLOAT_EQ(engine::PreferenceStore::Default().GetFloat(key), 3.0f) << "progress is kept for the run";
    EXPECT_FLOAT_EQ(manager->Wallet()->DefaultAccount().Balance().Value(), 3.0f);
    EXPECT_TRUE(fs::is_regular_file(folder / "file")) << "nothing was moved or replaced";
}

TEST_F(Boot, AStoreLockedByAnotherProcessIsLeftAloneAndTheRunKeepsProgressInMemory) {
    {
        // The inner scope closes this store before its bytes are read and before the lock is
        // taken, so the test itself does not keep the file open.
        engine::PreferenceStore store(folder / App::STORE_FILE);
        store.SetInt("LastWonMapId", 42);
    }
    const std::string bytes = brimlo::test::store::ReadFile(folder / App::STORE_FILE);
    brimlo::test::store::LockHolder holder(folder / App::STORE_FILE, std::chrono::seconds(6));
    // Without a lock in place the boot would simply open the store, and the checks below would say
    // nothing about locking. The lock must also last until the boot has tried the store.
    ASSERT_TRUE(holder.Holding());
    // Drops whatever the preparation logged, so that the single error counted below belongs to the
    // boot.
    log.Clear();
    App& a = BootIn(folder);
    EXPECT_TRUE(a.storeInMemory());
    EXPECT_NE(a.storeStatus().find("locked"), std::string::npos) << a.storeStatus();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_NE(a.manager(), nullptr) << "the game starts";
    // Comparing all bytes shows that the boot neither wrote to the file nor made a new one in its
    // place.
    EXPECT_EQ(brimlo::test::store::ReadFile(folder / App::STORE_FILE), bytes);
    EXPECT_FALSE(engine::PreferenceStore::Default().movedAside().has_value());
}

TEST_F(Boot, AReadOnlyDataFolderKeepsProgressInMemory) {
    // Permission bits do not stop a superuser, so the folder below would be writable and the boot
    // would rightly use a file.
    if (::geteuid() == 0) GTEST_SKIP() << "a superuser writes into read-only folders";
    fs::create_directories(folder / "locked");
    // Read and execute let the folder be listed and entered, but without write no file can be
    // created in it.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    App& a = BootIn(folder / "locked");
    EXPECT_TRUE(a.storeInMemory()) << a.storeStatus();
    ASSERT_NE(a.manager(), nullptr);
    EXPECT_NE(a.manager()->Wallet(), nullptr);
}

TEST_F(Boot, ServicesComeFromTheProfileUnlessGiven) {
    BootIn(folder);
    // The installed haptics are known only by their base type, so the cast tells which profile
    // supplied them: it gives null for the wrong class.
    EXPECT_NE(dynamic_cast<engine::RecordingHaptics*>(engine::Platform::Installed().haptics), nullptr);

    BootOptions desktop;
    desktop.dataDir = folder;
    desktop.profile = ServiceProfile::Desktop;
    // Passed as a copy, not moved, because desktop is still needed as the base of the options
    // below.
    BootWith(desktop);
    EXPECT_NE(dynamic_cast<engine::DesktopHaptics*>(engine::Platform::Installed().haptics), nullptr);

    auto mine = std::make_shared<engine::RecordingHaptics>();
    BootOptions given = desktop;
    // The profile stays Desktop, so a recorder found after this boot can only have come from the
    // services given here.
    given.services.haptics = mine;
    BootWith(given);
    EXPECT_EQ(engine::Platform::Installed().haptics, mine.get());

    app.reset();
    // Our own pointer still keeps the recorder alive, so null here means that it was uninstalled,
    // not merely destroyed.
    EXPECT_EQ(engine::Platform::Installed().haptics, nullptr) << "the services go with the app";
}

TEST_F(Boot, TheManagerVibratesThroughTheChosenHapticsOnlyWithTheSwitchOn) {
    auto haptics = std::make_shared<engine::RecordingHaptics>();
    BootOptions options;
    options.dataDir = folder;
    options.profile = ServiceProfile::Test;
    options.services.haptics = haptics;
    options.firstScene = "Lobby";
    GameManager* manager = BootWith(options).manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVibration()) << "on until the player switches it off";
    manager->Vibrate();
    EXPECT_EQ(haptics->vibrations(), std::vector<int>{GameManager::VIBRATION_MS});
    manager->ChangeVibration();
    manager->Vibrate();
    // The list still holds only the first entry, so the second call never reached the haptics.
    EXPECT_EQ(haptics->vibrations(), std::vector<int>{GameManager::VIBRATION_MS});
}

TEST_F(Boot, TheSoundAndVibrationSwitchesOutliveARestartAndALobbyLoad) {
    GameManager* manager = BootIn(folder).manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isSoundOn());
    // Both calls are toggles. They start from on, as checked above for the sound, and so leave
    // both switches off.
    manager->ConfigSound();
    manager->ChangeVibration();
    float db = 0.0f;
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat(Settings::AudioMixer, db));
    EXPECT_EQ(db, engine::AudioMixer::kSilentDb);

    // A new run: the mixer starts again at full volume, and the stored choice silences it.
    app.reset();
    // The mixer is process-wide and outlives the app. Without the reset it would still be silent
    // from the first run, and the check below would pass even if the stored choice were never
    // applied.
    engine::AudioMixer::Main().Reset();
    manager = BootIn(folder).manager();
    ASSERT_NE(manager, nullptr);
    engine::HeadlessDriver driver;
    // The limit of ten frames turns a manager that never reaches the lobby into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 10 && manager->CurrentState->Value() != sdk::GameState::LobbyHome; ++i) driver.Frame();
    ASSERT_EQ(manager->CurrentState->Value(), sdk::GameState::LobbyHome);
    EXPECT_FALSE(manager->isSoundOn()) << "the lobby load keeps the stored choice";
    EXPECT_FALSE(manager->isVibration());
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat(Settings::AudioMixer, db));
    EXPECT_EQ(db, engine::AudioMixer::kSilentDb);
    // A source added only now has had no switch applied to it directly, so its zero gain must come
    // from the silenced mixer.
    auto* effects = manager->gameObject().AddComponent<engine::AudioSource>();
    EXPECT_EQ(effects->effectiveGain(), 0.0f);
    // The music has its own switch (the in-game panel's) and plays on.
    ASSERT_NE(manager->AudioSourceBGM(), nullptr);
    EXPECT_EQ(manager->AudioSourceBGM()->effectiveGain(), 1.0f);

    manager->ConfigSound();
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat(Settings::AudioMixer, db));
    EXPECT_EQ(db, 0.0f);
    // The default of -1 keeps a missing key apart from a stored 0 or 1.
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(GameManager::SOUND_ON_KEY, -1), 1);
}

TEST_F(Boot, DesktopHapticsSayEachVibrationOnTheConsole) {
    engine::DesktopHaptics haptics;
    haptics.Vibrate(50);
    haptics.Vibrate(0);
    EXPECT_TRUE(log.Contains("vibrate 50 ms", LogLevel::Info));
    // Two calls but one line: a vibration of 0 ms is not logged.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(Boot, ASeedMakesTheRandomChoicesRepeat) {
    BootOptions options;
    options.dataDir = folder;
    options.profile = ServiceProfile::Test;
    options.seed = 7;
    BootWith(options);
    // Two draws check the sequence and not just its start. A braced list is evaluated from left to
    // right, so first[0] is the first draw.
    const std::uint32_t first[] = {GameRandom::NextSeed(), GameRandom::NextSeed()};
    BootWith(options);
    EXPECT_EQ(GameRandom::NextSeed(), first[0]);
    EXPECT_EQ(GameRandom::NextSeed(), first[1]);
    options.seed = 8;
    BootWith(options);
    EXPECT_NE(GameRandom::NextSeed(), first[0]);
}

TEST_F(Boot, EachBootIsAFreshGame) {
    BootIn(folder);
    engine::HeadlessDriver driver;
    driver.Frames(3);
    // Made outside the app, in whatever scene is active, so only a boot that clears the old
    // objects gets rid of it.
    engine::GameObject::Create("Leftover");
    BootIn(folder);
    EXPECT_EQ(engine::GameObject::Find("Leftover"), nullptr);
    ASSERT_NE(app->manager(), nullptr);
    // The earlier run had moved on by three frames; Init shows that this is a new manager that has
    // not had a frame yet.
    EXPECT_EQ(app->manager()->CurrentState->Value(), sdk::GameState::Init);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(Boot, BadSceneContentIsReportedAndTheGameStaysUp) {
    const fs::path content = folder / "content";
    // The two files fail in different ways: this one is well formed but refers to an object file
    // that does not exist, the next has a field that is not accepted. Both must be reported, so
    // reading may not stop at the first.
    Write(content / "scenes" / "Lobby.json", R"({"objects": ["scenes/Lobby/Missing"]})");
    Write(content / "scenes" / "Other.json", R"({"objects": [], "extra": 1})");
    BootOptions options;
    options.contentRoot = content;
    options.dataDir = folder / "data";
    options.profile = ServiceProfile::Test;
    options.firstScene = "Lobby";
    App& a = BootWith(options);
    EXPECT_TRUE(a.scenes().empty());
    EXPECT_TRUE(log.Contains("Lobby.json: field 'objects[0]'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Other.json", LogLevel::Error));
    // The lobby is a scene the game cannot do without: the boot stops naming the file it lacks.
    EXPECT_TRUE(log.Contains("boot: the game cannot start: " + (content / "scenes" / "Lobby" / "Missing.json").string() +
                                 " cannot be used",
                             LogLevel::Error))
        << a.bootError();
    EXPECT_EQ(a.manager(), nullptr);
    engine::HeadlessDriver driver;
    driver.Frames(2);  // and it runs on
}

// A copy of the shipped content with one file cut short, as a broken download leaves it.
class DamagedContent : public Boot {
protected:
    // Returns the root of the copy, ready to be used as contentRoot. The path is relative to the
    // content folder and must name an existing file, or file_size throws.
    fs::path Damage(const std::string& relative) {
        const fs::path content = folder / "content";
        // Without an overwrite option the copy throws on a file that already exists, so this needs
        // a folder that holds no earlier copy.
        fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        const fs::path file = content / relative;
        const auto size = fs::file_size(file);
        // Keeping the first half, say 450 of 900 bytes, loses the closing brace, so the JSON no
        // longer parses.
        fs::resize_file(file, size / 2);
        return content;
    }
    App& BootOn(const fs::path& content) {
        BootOptions options;
        options.contentRoot = content;
        options.dataDir = folder / "data";
        options.profile = ServiceProfile::Test;
        options.firstScene = "Lobby";
        return BootWith(std::move(options));
    }
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error) ++n;
        return n;
    }
};

TEST_F(DamagedContent, AFileTheGameCannotRunWithoutStopsTheBootWithOneMessageNamingIt) {
    for (const char* relative : {"scenes/_Game.json", "scenes/Lobby.json", "skeletons/Boy.json", "ui/GameUI.json",
                                 "registry/GameResources.json", "registry/Map/Map_01.json",
                                 "Levels/LevelController1.json"}) {
        SCOPED_TRACE(relative);
        // Each round starts from nothing: the app ends before its data folder is removed, the
        // folder is emptied for the next copy, and the log is cleared so that the count of one
        // message belongs to this file alone.
        app.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.Clear();
        const fs::path content = Damage(relative);
        App& a = BootOn(content);
        const std::string damaged = (content / relative).string();
        // A match at position 0 means that the message starts with this text. The reason after the
        // last colon comes from the reader and is left open.
        EXPECT_EQ(a.bootError().rfind("boot: the game cannot start: " + damaged + " cannot be used: ", 0), 0u)
            << a.bootError();
        EXPECT_EQ(ErrorLines(), 1) << "one message";
        EXPECT_TRUE(log.Contains(a.bootError(), LogLevel::Error));
        EXPECT_FALSE(log.Contains("is not among", LogLevel::Error));
        EXPECT_EQ(a.manager(), nullptr) << "no game that looks started";
        engine::HeadlessDriver driver;
        driver.Frames(2);
        EXPECT_NE(engine::GameObject::Find("BootError"), nullptr) << "the window shows the message";
    }
}

TEST_F(DamagedContent, ADamagedMapIsLeftOutWithOneLineAndTheOthersArePlayed) {
    App& a = BootOn(Damage("registry/Map/Map_05.json"));
    EXPECT_EQ(a.bootError(), "");
    ASSERT_NE(a.manager(), nullptr);
    engine::HeadlessDriver driver;
    driver.Frames(2);
    // Counted after two frames, so a later complaint about the gap in the order would be noticed
    // too.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(log.Contains("registry: a map is left out of the order: " +
                                 (folder / "content" / "registry" / "Map" / "Map_05.json").string(),
                             LogLevel::Error));
    const auto* resources = engine::GameObject::FindObjectOfType<GameResources>();
    ASSERT_NE(resources, nullptr);
    // One damaged map costs one entry in each list. The number follows the shipped registry and
    // has to change when maps are added or removed.
    EXPECT_EQ(resources->MapOrders.size(), 99u);
    EXPECT_EQ(resources->AllMapSettings.size(), 99u);
}

TEST(BootCheckMessages, TheDamagedFileIsTheInnermostOneTheMessageNames) {
    // Three files are named here, from the outer scene to the inner skeleton, and the last one is
    // the damaged one. The middle name contains a space, so cutting the message at spaces would
    // not do.
    EXPECT_EQ(BootCheck::DamagedFile("c/scenes/Lobby.json: field 'objects[1]': c/ui/Lobby UI.json: object 'A/B': "
                                     "field 'skeletonData': c/skeletons/Boy.json: malformed JSON: at 'x'"),
              "c/skeletons/Boy.json");
    // The quoted scene name has no .json ending and is passed over in favour of the full path
    // after it.
    EXPECT_EQ(BootCheck::DamagedFile("scene file 'scenes/_Game': /c/scenes/_Game.json: malformed JSON"),
              "/c/scenes/_Game.json");
    EXPECT_EQ(BootCheck::DamagedFile("no file here"), "");
}

}  // namespace
}  // namespace game
