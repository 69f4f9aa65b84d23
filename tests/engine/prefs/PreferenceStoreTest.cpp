#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/StoreFiles.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using brimlo::test::EngineFixture;
using brimlo::test::TempPath;
using namespace brimlo::test::store;
using engine::LogLevel;
using engine::PreferenceStore;
using Mode = engine::PreferenceStore::StoreMode;

class Prefs : public EngineFixture {
protected:
    // Values written through a store and closed again: the player's progress the tests guard.
    void WriteProgress(const std::filesystem::path& path) {
        PreferenceStore store(path);
        ASSERT_EQ(store.Mode(), Mode::Durable);
        store.SetInt("LastWonMapId", 42);
        store.SetFloat("Volume", 0.75f);
        store.SetString("UsingSkinName", "Skin3");
    }
    static void ExpectProgress(const PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("LastWonMapId"), 42);
        EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.75f);
        EXPECT_EQ(store.GetString("UsingSkinName"), "Skin3");
    }
    void TearDown() override {
        for (const auto& extra : cleanup) RemoveTree(extra);
        EngineFixture::TearDown();
    }
    std::vector<std::filesystem::path> cleanup;
};

TEST_F(Prefs, TypedValuesDefaultsAndDelete) {
    PreferenceStore store(prefsPath);
    EXPECT_EQ(store.Mode(), Mode::Durable);
    EXPECT_TRUE(store.InMemoryReason().empty());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    store.SetInt("a", -3);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "héllo");
    store.SetString("empty", "");
    EXPECT_EQ(store.GetInt("a"), -3);
    EXPECT_FLOAT_EQ(store.GetFloat("f"), 0.5f);
    EXPECT_EQ(store.GetString("s"), "héllo");
    EXPECT_TRUE(store.HasKey("empty"));
    // A value of another type reads as the default.
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    store.SetFloat("a", 2.0f);  // a key changes type when written with another
    EXPECT_FLOAT_EQ(store.GetFloat("a"), 2.0f);
    store.DeleteKey("a");
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(Prefs, ValuesSurviveReopening) {
    {
        PreferenceStore store(prefsPath);
        store.SetInt("Activated-1320080184", 1);
        store.SetFloat("-1165577860", 3.25f);
        store.SetString("UsingSkinName", "Skin3");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    PreferenceStore again(prefsPath);
    EXPECT_EQ(again.GetInt("Activated-1320080184"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("-1165577860"), 3.25f);
    EXPECT_EQ(again.GetString("UsingSkinName"), "Skin3");
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_F(Prefs, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(prefsPath);
        store.SetInt("LastWonMapId", 42);
        store.SetString("showGDPR", "1");
        ::kill(::getpid(), SIGKILL);  // no destructors, no close
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    PreferenceStore store(prefsPath);
    EXPECT_EQ(store.GetInt("LastWonMapId"), 42);
    EXPECT_EQ(store.GetString("showGDPR"), "1");
}

TEST_F(Prefs, TextComesBackByteForByteWhateverItHolds) {
    const std::string invalidUtf8 = "foo\xff\xfe\xc3";
    const std::string withNul("a\0b", 3);
    {
        PreferenceStore store(prefsPath);
        store.SetString("bad", invalidUtf8);
        store.SetString(withNul, withNul);
        EXPECT_EQ(store.GetString("bad"), invalidUtf8);
    }
    // A text value that some other writer stored with bytes that are not UTF-8.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('foreign', 2, CAST(X'C0FF41' AS TEXT))", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    PreferenceStore again(prefsPath);
    EXPECT_EQ(again.GetString("bad"), invalidUtf8);
    EXPECT_EQ(again.GetString(withNul), withNul);
    EXPECT_EQ(again.GetString("foreign"), "\xc0\xff\x41");
    const auto entries = again.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, withNul);  // "a\0b" sorts before "bad"
}

// Files that are not a store at all: each is moved aside with its bytes as they were, and a
// durable store starts in its place. SQLite alone takes a short file for an empty database and
// writes over it.
TEST_F(Prefs, AFileThatIsNotADatabaseIsMovedAsideWhateverItsSize) {
    std::string pageOfGarbage = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one byte", "x"},
        {"a header cut short", "SQLite format"},
        {"text", "this is not a database, but it is somebody's data"},
        {"a header over garbage", pageOfGarbage},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        RemoveStore(prefsPath);
        WriteFile(prefsPath, bytes);
        PreferenceStore store(prefsPath);
        ASSERT_TRUE(store.movedAside().has_value());
        EXPECT_EQ(ReadFile(*store.movedAside()), bytes);
        EXPECT_TRUE(log.Contains(store.movedAside()->string(), LogLevel::Info));
        EXPECT_EQ(store.Mode(), Mode::Durable);
        store.SetInt("k", 1);
        EXPECT_EQ(store.GetInt("k"), 1);
        std::filesystem::remove(*store.movedAside());
    }
}

// quick_check does not compare an index with its table, so a key stored twice in the table (its
// unique index still holds the key once) goes through it; the full check catches it.
TEST_F(Prefs, ADuplicatedKeyFailsTheCheckAtOpenAndTheFileIsMovedAside) {
    WriteStoreWithDuplicatedKey(prefsPath);
    ASSERT_EQ(Pragma(prefsPath, "PRAGMA quick_check"), "ok");
    ASSERT_NE(Pragma(prefsPath, "PRAGMA integrity_check"), "ok");
    const std::string damaged = ReadFile(prefsPath);

    PreferenceStore store(prefsPath);
    ASSERT_TRUE(store.movedAside().has_value());
    EXPECT_EQ(ReadFile(*store.movedAside()), damaged);
    EXPECT_TRUE(log.Contains("integrity check failed", LogLevel::Info));
    EXPECT_EQ(store.Mode(), Mode::Durable);
    EXPECT_TRUE(store.Entries().empty());
    std::filesystem::remove(*store.movedAside());
}

TEST_F(Prefs, AStoreLockedByAnotherProcessIsLeftAsItIsAndProgressRunsInMemory) {
    const auto dir = TempPath("locked");
    cleanup.push_back(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "prefs.db";
    WriteProgress(path);
    const std::string bytes = ReadFile(path);
    {
        LockHolder holder(path, std::chrono::seconds(6));
        ASSERT_TRUE(holder.Holding());
        const auto before = DirectoryListing(dir);
        log.Clear();
        PreferenceStore store(path);  // the default wait, shorter than the lock
        EXPECT_EQ(store.Mode(), Mode::InMemory);
        EXPECT_NE(store.InMemoryReason().find("locked"), std::string::npos) << store.InMemoryReason();
        EXPECT_FALSE(store.movedAside().has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("kept in memory", LogLevel::Error));
        EXPECT_EQ(DirectoryListing(dir), before);
        // The session goes on in memory.
        store.SetInt("LastWonMapId", 43);
        EXPECT_EQ(store.GetInt("LastWonMapId"), 43);
    }
    EXPECT_EQ(ReadFile(path), bytes);
    PreferenceStore after(path);
    EXPECT_EQ(after.Mode(), Mode::Durable);
    ExpectProgress(after);
}

TEST_F(Prefs, AStoreLockedForAMomentIsWaitedFor) {
    WriteProgress(prefsPath);
    LockHolder holder(prefsPath, std::chrono::milliseconds(300));
    ASSERT_TRUE(holder.Holding());
    PreferenceStore store(prefsPath, std::chrono::seconds(5));
    EXPECT_EQ(store.Mode(), Mode::Durable);
    EXPECT_FALSE(store.movedAside().has_value());
    ExpectProgress(store);
}

TEST_F(Prefs, AWriteTheFileRefusesKeepsTheValueInMemoryAndWhatWasStoredStays) {
    WriteProgress(prefsPath);
    PreferenceStore store(prefsPath, std::chrono::milliseconds(100));
    ASSERT_EQ(store.Mode(), Mode::Durable);
    log.Clear();
    {
        // Another writer holds the write lock for longer than the store waits.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("LastWonMapId", 43);
        store.SetInt("Coins", 5);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(store.Mode(), Mode::InMemory);
    EXPECT_NE(store.InMemoryReason().find("'LastWonMapId'"), std::string::npos) << store.InMemoryReason();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(store.GetInt("LastWonMapId"), 43);
    EXPECT_EQ(store.GetInt("Coins"), 5);
    PreferenceStore again(prefsPath);
    EXPECT_EQ(again.Mode(), Mode::Durable);
    ExpectProgress(again);  // the refused write did not damage what was there
}

// Root ignores file permissions, so these run as an unprivileged user in a child process.
TEST_F(Prefs, AReadOnlyStoreInRollbackJournalModeIsReadAndLeftAsItIs) {
    const auto dir = TempPath("ro");
    cleanup.push_back(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "prefs.db";
    WriteProgress(path);
    SetJournalMode(path, "DELETE");
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.c_str(), 0777);  // the folder stays writable: the file could be renamed
    const std::string bytes = ReadFile(path);
    const auto before = DirectoryListing(dir);

    const ChildResult result = RunUnprivileged([&] {
        engine::LogCapture childLog;
        PreferenceStore store(path);
        EXPECT_EQ(store.Mode(), Mode::InMemory);
        EXPECT_NE(store.InMemoryReason().find("read-only"), std::string::npos) << store.InMemoryReason();
        EXPECT_FALSE(store.movedAside().has_value());
        ExpectProgress(store);
        store.SetInt("LastWonMapId", 43);
        EXPECT_EQ(store.GetInt("LastWonMapId"), 43);
        EXPECT_EQ(childLog.Count(LogLevel::Error), 1);
    });
    if (result == ChildResult::NoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(result, ChildResult::Passed);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(DirectoryListing(dir), before);
}

TEST_F(Prefs, AStoreThatCannotBeCreatedRunsInMemoryAndSaysWhy) {
    // Its folder would have to be inside a regular file.
    const auto blocker = TempPath("blocker");
    cleanup.push_back(blocker);
    WriteFile(blocker, "a file where a folder should be");
    {
        PreferenceStore store(blocker / "brimlo" / "prefs.db");
        EXPECT_EQ(store.Mode(), Mode::InMemory);
        EXPECT_NE(store.InMemoryReason().find("cannot be created"), std::string::npos) << store.InMemoryReason();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        store.SetString("UsingSkinName", "Skin3");
        store.DeleteKey("UsingSkinName");
        store.SetInt("k", 1);
        EXPECT_EQ(store.GetInt("k"), 1);
    }
    EXPECT_EQ(ReadFile(blocker), "a file where a folder should be");

    // The default store the game reaches through every entity does not throw either.
    PreferenceStore::UseDefaultPath(blocker / "prefs.db");
    EXPECT_EQ(PreferenceStore::Default().Mode(), Mode::InMemory);
    PreferenceStore::Default().SetInt("k", 2);
    EXPECT_EQ(PreferenceStore::Default().GetInt("k"), 2);

    // A read-only folder.
    const auto dir = TempPath("ro-folder");
    cleanup.push_back(dir);
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0555);
    const ChildResult result = RunUnprivileged([&] {
        PreferenceStore store(dir / "prefs.db");
        EXPECT_EQ(store.Mode(), Mode::InMemory);
        EXPECT_NE(store.InMemoryReason().find("cannot be created"), std::string::npos) << store.InMemoryReason();
        store.SetInt("k", 3);
        EXPECT_EQ(store.GetInt("k"), 3);
    });
    if (result == ChildResult::NoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(result, ChildResult::Passed);
    EXPECT_TRUE(DirectoryListing(dir).empty());
}

}  // namespace

namespace {

// A data folder on a read-only disk: neither the folder nor the file can be written, so SQLite
// can make none of its side files. Whether the file itself is writable or not, the stored values
// are read, writes stay in memory and nothing in the folder changes.
TEST_F(Prefs, AStoreInAFolderThatCannotBeWrittenIsReadAndItsWritesStayInMemory) {
    for (const mode_t fileMode : {mode_t{0444}, mode_t{0666}}) {
        SCOPED_TRACE(fileMode);
        const auto dir = TempPath("ro-mount");
        cleanup.push_back(dir);
        std::filesystem::create_directories(dir);
        const auto path = dir / "prefs.db";
        WriteProgress(path);  // the game's own store: WAL, closed cleanly
        ASSERT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
        ::chmod(path.c_str(), fileMode);
        ::chmod(dir.c_str(), 0555);
        const std::string bytes = ReadFile(path);
        const auto before = DirectoryListing(dir);

        const ChildResult result = RunUnprivileged([&] {
            engine::LogCapture childLog;
            PreferenceStore store(path);
            EXPECT_EQ(store.Mode(), Mode::InMemory);
            EXPECT_NE(store.InMemoryReason().find("its values were read"), std::string::npos) << store.InMemoryReason();
            EXPECT_FALSE(store.movedAside().has_value());
            ExpectProgress(store);
            store.SetInt("LastWonMapId", 43);
            EXPECT_EQ(store.GetInt("LastWonMapId"), 43);
            EXPECT_EQ(childLog.Count(LogLevel::Error), 1);
        });
        if (result == ChildResult::NoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
        EXPECT_EQ(result, ChildResult::Passed);
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(DirectoryListing(dir), before);
    }
}

// A device, a FIFO or a folder where the store should be is never opened or written beside.
TEST_F(Prefs, AStorePathThatIsNotARegularFileIsRefusedAndLeftAlone) {
    const auto dir = TempPath("odd-paths");
    cleanup.push_back(dir);
    std::filesystem::create_directories(dir);
    const bool journalBefore = std::filesystem::exists("/dev/full-journal");
    std::filesystem::create_symlink("/dev/full", dir / "device.db");
    ASSERT_EQ(::mkfifo((dir / "fifo.db").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "folder.db");
    const auto before = DirectoryListing(dir);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"device.db", "is a character device"}, {"fifo.db", "is a FIFO"}, {"folder.db", "is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        PreferenceStore store(dir / c.name);
        EXPECT_EQ(store.Mode(), Mode::InMemory);
        EXPECT_NE(store.InMemoryReason().find(c.says), std::string::npos) << store.InMemoryReason();
        EXPECT_FALSE(store.movedAside().has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        store.SetInt("k", 1);
        EXPECT_EQ(store.GetInt("k"), 1);
    }
    EXPECT_EQ(DirectoryListing(dir), before);
    if (!journalBefore) {
        EXPECT_FALSE(std::filesystem::exists("/dev/full-journal"));
        std::error_code ec;
        std::filesystem::remove("/dev/full-journal", ec);
    }
}

}  // namespace
