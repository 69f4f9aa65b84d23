#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/StoreFiles.h"

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace {

using brimlo::test::EngineFixture;
using namespace brimlo::test::store;
using engine::LogLevel;
using engine::PreferenceStore;
using Batch = engine::PreferenceStore::Batch;
using Mode = engine::PreferenceStore::StoreMode;

class PrefsBatch : public EngineFixture {
protected:
    // The player's progress before an action: a win point paid for map 7, map 7 marked.
    void WriteBefore() {
        PreferenceStore store(prefsPath);
        store.SetFloat("Wallet", 3.0f);
        store.SetInt("LastWonMapId", 7);
        store.SetInt("Activated7", 1);
    }
    // The action: the next win point, map 8 won, the mark moved from 7 to 8.
    static void Act(PreferenceStore& store) {
        store.SetFloat("Wallet", 4.0f);
        store.SetInt("LastWonMapId", 8);
        store.DeleteKey("Activated7");
        store.SetInt("Activated8", 1);
    }
    static void ExpectBefore(const PreferenceStore& store) {
        EXPECT_FLOAT_EQ(store.GetFloat("Wallet"), 3.0f);
        EXPECT_EQ(store.GetInt("LastWonMapId"), 7);
        EXPECT_TRUE(store.HasKey("Activated7"));
        EXPECT_FALSE(store.HasKey("Activated8"));
    }
    static void ExpectAfter(const PreferenceStore& store) {
        EXPECT_FLOAT_EQ(store.GetFloat("Wallet"), 4.0f);
        EXPECT_EQ(store.GetInt("LastWonMapId"), 8);
        EXPECT_FALSE(store.HasKey("Activated7"));
        EXPECT_TRUE(store.HasKey("Activated8"));
    }
    // Runs `body` in a child process and returns how it ended.
    template <class Fn>
    static int InChild(Fn&& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(PrefsBatch, AllWritesLandInOneCommitAndReadsInsideSeeThem) {
    WriteBefore();
    PreferenceStore store(prefsPath);
    const auto commits = store.DurableCommits();
    {
        Batch batch(store);
        Act(store);
        EXPECT_TRUE(store.InBatch());
        ExpectAfter(store);
        {
            Batch inner(store);  // joins: no commit of its own
            store.SetInt("UNLOCKED_LEVELS", 9);
        }
        EXPECT_EQ(store.DurableCommits(), commits);
        // Another connection sees nothing of the batch before it ends.
        PreferenceStore other(prefsPath, std::chrono::milliseconds(50));
        ExpectBefore(other);
    }
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(store.DurableCommits(), commits + 1);
    { Batch nothing(store); }  // a batch that writes nothing commits nothing
    EXPECT_EQ(store.DurableCommits(), commits + 1);
    PreferenceStore again(prefsPath);
    ExpectAfter(again);
    EXPECT_EQ(again.GetInt("UNLOCKED_LEVELS"), 9);
}

TEST_F(PrefsBatch, WritesOutsideABatchCommitOneByOne) {
    PreferenceStore store(prefsPath);
    Act(store);
    EXPECT_EQ(store.DurableCommits(), 3u);  // the first mark's delete finds nothing to delete
    store.DeleteAll();
    EXPECT_EQ(store.DurableCommits(), 4u);
}

// Every way a batch can end without its commit: the file and the in-memory values both stay as
// they were before it, a key it made is gone again and a key it deleted is back.
TEST_F(PrefsBatch, AnAbandonedBatchLeavesFileAndMemoryAsBefore) {
    struct Case {
        const char* name;
        void (*run)(PreferenceStore&);
    };
    const Case cases[] = {
        {"explicit abandon",
         [](PreferenceStore& s) {
             Batch batch(s);
             Act(s);
             batch.Abandon();
         }},
        {"exception",
         [](PreferenceStore& s) {
             try {
                 Batch batch(s);
                 Act(s);
                 throw std::runtime_error("the ad callback failed");
             } catch (const std::runtime_error&) {
             }
         }},
        {"exception through a nested batch",
         [](PreferenceStore& s) {
             Batch outer(s);
             s.SetFloat("Wallet", 4.0f);
             try {
                 Batch inner(s);
                 Act(s);
                 throw std::runtime_error("inside");
             } catch (const std::runtime_error&) {
             }
             s.SetInt("LastWonMapId", 8);  // the outer goes on, but the whole batch is abandoned
         }},
        {"abandon of an inner batch",
         [](PreferenceStore& s) {
             Batch outer(s);
             Act(s);
             Batch inner(s);
             inner.Abandon();
         }},
        {"delete of every key",
         [](PreferenceStore& s) {
             Batch batch(s);
             s.DeleteAll();
             s.SetInt("Activated8", 1);
             batch.Abandon();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveStore(prefsPath);
        WriteBefore();
        PreferenceStore store(prefsPath);
        const auto commits = store.DurableCommits();
        c.run(store);
        EXPECT_EQ(store.DurableCommits(), commits);
        EXPECT_EQ(store.Mode(), Mode::Durable);
        ExpectBefore(store);
        PreferenceStore again(prefsPath);
        ExpectBefore(again);
        // The store goes on working after the rollback.
        store.SetInt("after", 1);
        EXPECT_EQ(PreferenceStore(prefsPath).GetInt("after"), 1);
    }
}

TEST_F(PrefsBatch, AKillBeforeTheBatchEndsLeavesWhatWasThereBefore) {
    WriteBefore();
    const int status = InChild([&] {
        PreferenceStore store(prefsPath);
        Batch batch(store);
        Act(store);
        ::kill(::getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    PreferenceStore store(prefsPath);
    ExpectBefore(store);
}

TEST_F(PrefsBatch, TheCrashSeamEndsTheProcessRightAfterTheNthCommit) {
    WriteBefore();
    const int status = InChild([&] {
        ::setenv("BRIMLO_PREFS_EXIT_AFTER_COMMIT", "2", 1);
        PreferenceStore store(prefsPath);
        store.SetInt("first", 1);  // commit 1
        {
            Batch batch(store);
            Act(store);
        }  // commit 2: the process ends here
        store.SetInt("third", 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), PreferenceStore::kCrashExitCode);
    PreferenceStore store(prefsPath);
    EXPECT_EQ(store.GetInt("first"), 1);
    ExpectAfter(store);
    EXPECT_FALSE(store.HasKey("third"));
}

TEST_F(PrefsBatch, AStoreLockedAsTheBatchBeginsKeepsTheBatchInMemoryAndSaysSoOnce) {
    WriteBefore();
    PreferenceStore store(prefsPath, std::chrono::milliseconds(50));
    log.Clear();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Batch batch(store);
        Act(store);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.Mode(), Mode::InMemory);
    EXPECT_NE(store.InMemoryReason().find("batch"), std::string::npos) << store.InMemoryReason();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ExpectAfter(store);
    PreferenceStore again(prefsPath);
    ExpectBefore(again);
}

// The disk fills up as the batch commits (a file size limit stands in for a full disk): the file
// keeps what it had before the batch, the running game keeps the batch's values, one line says so.
TEST_F(PrefsBatch, ADiskFullAtTheCommitKeepsTheBatchInMemoryAndTheFileAsBefore) {
    WriteBefore();
    const int status = InChild([&] {
        PreferenceStore store(prefsPath);
        if (store.Mode() != Mode::Durable) _exit(2);
        log.Clear();
        std::error_code ec;
        const auto wal = std::filesystem::file_size(prefsPath.string() + "-wal", ec);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(wal + 4096), static_cast<rlim_t>(wal + 4096)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        const std::string big(64 * 1024, 'x');
        {
            Batch batch(store);
            Act(store);
            store.SetString("Big", big);
        }
        if (store.Mode() != Mode::InMemory) _exit(4);
        if (store.GetString("Big") != big || store.GetInt("LastWonMapId") != 8) _exit(5);
        if (log.Count(LogLevel::Error) != 1) _exit(6);
        store.SetInt("LastWonMapId", 9);  // in memory from now on, nothing more said
        if (log.Count(LogLevel::Error) != 1) _exit(7);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    PreferenceStore store(prefsPath);
    ExpectBefore(store);
    EXPECT_FALSE(store.HasKey("Big"));
}

}  // namespace
