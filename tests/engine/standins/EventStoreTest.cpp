/*
 * Runs an SQLite event log from opening to read-back: entries go in through a store, directly or
 * by way of two sinks, and come out through a separate reader. Where a test reads the log back in
 * the same process, the store sits in an inner scope, so that its destructor has committed and
 * closed the file before the reader opens it. Other tests put something unusable at the log's path
 * and check whether it is moved aside or left alone while the run goes on in memory. The
 * recording, a list that is switched on and emptied by taking it, is checked apart from the file.
 */
#include "engine/core/Log.h"
#include "engine/standins/EventStore.h"
#include "engine/standins/EventStoreReader.h"
#include "engine/standins/LocalAnalytics.h"
#include "engine/standins/LocalAttribution.h"
#include "support/EngineFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using brimlo::test::TempPath;
using engine::AnalyticsParameter;
using engine::EventStore;
using engine::EventStoreReader;

// Gives a test an empty folder, a log path inside it that does not exist yet, a clock set by hand
// and a capture of the log lines.
class AnalyticsLog : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TempPath("data");
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / EventStore::kFileName;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A failed read is reported with the reader's message but does not stop the test: the caller
    // gets empty contents, and its own check of the size then fails.
    EventStoreReader::Contents ReadBack() {
        std::string error;
        auto contents = EventStoreReader::Read(file, error);
        EXPECT_TRUE(contents) << error;
        return contents ? *contents : EventStoreReader::Contents{};
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream is destroyed at the end of the statement, so the bytes are on file
    // before the next line runs.
    static void WriteBytes(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    fs::path dir;
    fs::path file;
    std::int64_t clockMs = 1'700'000'000'000;
    // Reads clockMs at the moment of the call, so a test moves time by changing that field. The
    // lambda holds the fixture's address, and a store using it must not outlive the fixture.
    EventStore::Clock clock = [this] { return clockMs; };
    engine::LogCapture log;
};

TEST_F(AnalyticsLog, TypedEventsAndPropertiesAreCommittedAndReadBackInOrder) {
    {
        EventStore store(file, clock);
        engine::LocalAnalytics analytics(store);
        engine::LocalAttribution attribution(store);
        // One parameter of each kind, and a default-made one that has neither name nor value. 0.5
        // is exact in binary, so its printed form can be compared as text.
        const std::array params{AnalyticsParameter("level", std::int64_t{7}),
                                AnalyticsParameter("placement", std::string("level_win")),
                                AnalyticsParameter("value", 0.5), AnalyticsParameter()};
        analytics.LogEvent("interstitial_show", params);
        // One day in milliseconds: 1,700,000,000,000 + 86,400,000 = 1,700,086,400,000, the time
        // expected of the second event. It also shows that the time is taken at the append, not at
        // the commit.
        clockMs += 86'400'000;
        const std::array<std::pair<std::string, std::string>, 2> values{{{"level", "7"}, {"placement", "level_win"}}};
        attribution.SendEvent("interstitial_show", values);
        analytics.SetUserProperty("level_reach", "9");
        // Commits what is queued, so that the row count below is settled: two events and one user
        // property make three.
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.committedRows(), 3u);
        EXPECT_TRUE(store.persistent());
    }
    auto contents = ReadBack();
    ASSERT_EQ(contents.events.size(), 2u);
    const auto& first = contents.events[0];
    EXPECT_EQ(first.sink, "analytics");
    EXPECT_EQ(first.name, "interstitial_show");
    EXPECT_EQ(first.timeMs, 1'700'000'000'000);
    // The empty entry is left out; the kinds survive (integer, text, double).
    EXPECT_EQ(first.params.dump(), R"({"level":7,"placement":"level_win","value":0.5})");
    EXPECT_EQ(contents.events[1].sink, "attribution");
    // This sink takes pairs of strings, so the level comes back as the text "7", where the
    // analytics event above kept the number 7.
    EXPECT_EQ(contents.events[1].params.dump(), R"({"level":"7","placement":"level_win"})");
    EXPECT_EQ(contents.events[1].timeMs, 1'700'086'400'000);
    ASSERT_EQ(contents.userProperties.size(), 1u);
    EXPECT_EQ(contents.userProperties[0].name, "level_reach");
    EXPECT_EQ(contents.userProperties[0].value, "9");
}

TEST_F(AnalyticsLog, OddValuesAreStoredSafely) {
    {
        EventStore store(file, clock);
        engine::LocalAnalytics analytics(store);
        // JSON has no NaN, and the byte 0xFF cannot occur in UTF-8. The first is expected back as
        // null, the second as the replacement character U+FFFD, whose UTF-8 bytes are EF BF BD.
        const std::array params{AnalyticsParameter("nan", std::nan("")), AnalyticsParameter("bad", std::string("a\xff"))};
        analytics.LogEvent("odd", params);
    }
    auto contents = ReadBack();
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_TRUE(contents.events[0].params["nan"].is_null());
    EXPECT_EQ(contents.events[0].params["bad"], "a\xef\xbf\xbd");
}

TEST_F(AnalyticsLog, ACleanExitCommitsEverythingAndReopeningAppends) {
    {
        EventStore store(file, clock);
        for (int i = 0; i < 500; ++i) store.AppendEvent("analytics", fmt::format("e{}", i), {});
    }  // no Flush: the destructor commits what is queued
    {
        // Opening the same path again must continue the log: 500 old events and one new make 501,
        // with the new one at index 500.
        EventStore store(file, clock);
        store.AppendEvent("analytics", "next run", {});
    }
    auto contents = ReadBack();
    ASSERT_EQ(contents.events.size(), 501u);
    EXPECT_EQ(contents.events[0].name, "e0");
    EXPECT_EQ(contents.events[499].name, "e499");
    EXPECT_EQ(contents.events[500].name, "next run");
}

TEST_F(AnalyticsLog, AKilledProcessKeepsWhatWasCommitted) {
    // The store is made in the child, after the fork. A fork copies only the calling thread, and
    // an SQLite connection must not be carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventStore store(file, clock);
        for (int i = 0; i < 50; ++i) store.AppendEvent("analytics", "before kill", {});
        // Polls until all 50 rows are committed, with no call to Flush. The limit of 10,000 sleeps
        // of a millisecond ends the child after some ten seconds if the commits never come.
        for (int waited = 0; store.committedRows() < 50 && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Leaving this way also keeps the child from running the rest of the test program. Code 3
        // tells the parent that the rows were not all committed in time.
        _exit(store.committedRows() == 50 ? 0 : 3);  // no destructor, no flush: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit; a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBack().events.size(), 50u);
}

TEST_F(AnalyticsLog, AFileThatIsNotADatabaseIsMovedAsideUntouched) {
    // Both texts are shorter than SQLite's 100-byte header. The first, one byte long, does not
    // even fill the 16-byte signature at its start; the second, 45 bytes long, does, with the
    // wrong content.
    for (const std::string& bytes : {std::string("x"), std::string("these are not the events you are looking for\n")}) {
        SCOPED_TRACE(bytes.size());
        // Starts the round with an empty folder, so the file moved aside in the round before
        // cannot be taken for this one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteBytes(file, bytes);
        log.Clear();
        fs::path aside;
        {
            EventStore store(file, clock);
            ASSERT_TRUE(store.movedAside());
            // Copied out because the store is gone by the time the moved file is compared.
            aside = *store.movedAside();
            EXPECT_TRUE(store.persistent());
            store.AppendEvent("analytics", "fresh", {});
        }
        EXPECT_EQ(Bytes(aside), bytes);
        // One line in all for the move, and it has to name both the old place and the new.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos);
        EXPECT_EQ(ReadBack().events.size(), 1u);
    }
}

// A log whose pages were damaged on disk (a header is readable, a page in the middle is not):
// caught when it opens, set aside byte for byte, and a fresh log takes this run's events.
TEST_F(AnalyticsLog, ALogWithDamagedPagesIsSetAsideIntactAtOpen) {
    {
        // The notes alone come to 400 * 100 = 40,000 bytes, well over the six pages of 4,096 bytes
        // (24,576) asked for below, so the third page is sure to exist.
        EventStore store(file, clock);
        for (int i = 0; i < 400; ++i)
            store.AppendEvent("analytics", "level_start", {{"level", i}, {"note", std::string(100, 'x')}});
    }
    std::string bytes = Bytes(file);
    // SQLite counts pages from 1, so the third starts at byte 2 * 4096 = 8192, and bytes 8192 to
    // 8255 are overwritten. The first becomes 0xA5, which is no valid b-tree page type, and the
    // next 0xA4. The file header on page one stays as it was.
    const std::size_t pageSize = 4096;
    ASSERT_GT(bytes.size(), 6 * pageSize);
    // The b-tree page header of the third page and what follows it: scrambled.
    for (std::size_t i = 2 * pageSize; i < 2 * pageSize + 64; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
    WriteBytes(file, bytes);
    log.Clear();
    fs::path aside;
    {
        EventStore store(file, clock);
        ASSERT_TRUE(store.movedAside()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        aside = *store.movedAside();
        EXPECT_TRUE(store.persistent());
        store.AppendEvent("analytics", "fresh", {});
    }
    // bytes holds the damaged content by now, so this asks that the file was set aside without any
    // attempt to repair it.
    EXPECT_EQ(Bytes(aside), bytes);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos);
    auto contents = ReadBack();
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.events[0].name, "fresh");
}

// A device or a FIFO where the log should be: refused as it is, nothing made beside its target.
TEST_F(AnalyticsLog, ALogPathThatIsNotARegularFileIsRefused) {
    // SQLite names its side files after the target of a symlink, so opening device.db as a
    // database could leave them next to /dev/full. Files that were there before the test must not
    // be blamed on it.
    const bool journalBefore = fs::exists("/dev/full-journal") || fs::exists("/dev/full-wal");
    fs::create_symlink("/dev/full", dir / "device.db");
    ASSERT_EQ(::mkfifo((dir / "fifo.db").c_str(), 0644), 0);
    for (const auto& [name, says] : {std::pair{"device.db", "a character device"}, std::pair{"fifo.db", "a FIFO"}}) {
        SCOPED_TRACE(name);
        log.Clear();
        EventStore store(dir / name, clock);
        EXPECT_FALSE(store.persistent());
        EXPECT_FALSE(store.movedAside());
        EXPECT_TRUE(log.Contains(says, engine::LogLevel::Info)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // Cleans up whatever a failing run left behind in /dev. The error code overload keeps a
    // missing file or a lack of rights from throwing.
    if (!journalBefore) {
        EXPECT_FALSE(fs::exists("/dev/full-journal") || fs::exists("/dev/full-wal"));
        std::error_code ec;
        for (const char* side : {"/dev/full-journal", "/dev/full-wal", "/dev/full-shm"}) fs::remove(side, ec);
    }
    // The FIFO must still be one, neither replaced by a database nor moved.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.db"));
}

TEST_F(AnalyticsLog, ALogThatCannotBeOpenedIsLeftAloneAndTheRunGoesOnInMemory) {
    fs::create_directories(file);  // a folder where the file should be
    EventStore store(file, clock);
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.movedAside());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Info));
    // Recording is switched on before the append, since entries made earlier are not handed out.
    // It is also the way to see the entry here, as there is no file to read back. Flush still
    // reports success without one.
    store.SetRecording(true);
    store.AppendEvent("analytics", "kept in memory", {});
    EXPECT_TRUE(store.Flush());
    ASSERT_EQ(store.TakeRecorded().size(), 1u);
}

TEST_F(AnalyticsLog, ALogLockedByAnotherProgramIsNotSetAside) {
    {
        EventStore store(file, clock);
        store.AppendEvent("analytics", "stored before", {});
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The journal mode comes first: in write-ahead mode an exclusive transaction would still let
    // readers in, while with a rollback journal it shuts them out as well. The store then meets a
    // sound database that it cannot read, which must not be treated like a damaged one.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        EventStore store(file, clock);
        EXPECT_FALSE(store.persistent());
        EXPECT_FALSE(store.movedAside());
        store.AppendEvent("analytics", "lost with the run", {});
    }
    // COMMIT alone does not free the file: under the exclusive locking mode the connection keeps
    // its lock until it is closed, and ReadBack would fail.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto contents = ReadBack();
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.events[0].name, "stored before");
}

TEST_F(AnalyticsLog, RecordingHandsOutWhatCameSinceTheLastTake) {
    EventStore store(file, clock);
    // Appended before recording starts, so it must be absent from the first take.
    store.AppendEvent("analytics", "unrecorded", {});
    store.SetRecording(true);
    store.AppendEvent("attribution", "a", nlohmann::ordered_json{{"level", "1"}});
    store.AppendUserProperty("days_playing", "2");
    auto first = store.TakeRecorded();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, EventStore::Entry::Kind::Event);
    EXPECT_EQ(first[0].sink, "attribution");
    EXPECT_EQ(first[0].params.dump(), R"({"level":"1"})");
    EXPECT_EQ(first[1].kind, EventStore::Entry::Kind::UserProperty);
    EXPECT_EQ(first[1].value, "2");
    // A take empties the list, so a second one with nothing appended in between gets nothing.
    EXPECT_TRUE(store.TakeRecorded().empty());
}

// What is kept between two takes is bounded by its size as well as its count, newest kept, so a
// long run that never takes them stays flat.
TEST_F(AnalyticsLog, RecordingKeepsTheNewestEntriesWithinItsSizeBound) {
    EventStore store({}, clock);  // in memory: only the recording is looked at
    store.SetRecording(true);
    const std::string big(1000, 'p');
    // About 2,000,000 bytes of text in all. Fewer than 400 entries may stay, so the kept text is
    // under some 400,000 bytes.
    for (int i = 0; i < 2000; ++i) store.AppendEvent("analytics", fmt::format("e{}", i), {{"text", big}});
    const auto kept = store.TakeRecorded();
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 400u) << "2000 entries of a kilobyte each are far over the bound";
    EXPECT_EQ(kept.back().name, "e1999");
    // Together with the last name this shows that the kept run has no gap: if 300 were kept, they
    // would be e1700 to e1999.
    EXPECT_EQ(kept.front().name, fmt::format("e{}", 2000 - kept.size()));
    for (int i = 0; i < 3; ++i) store.AppendEvent("analytics", "small", {});
    EXPECT_EQ(store.TakeRecorded().size(), 3u) << "a take starts the bound afresh";
}

TEST_F(AnalyticsLog, TheReaderNamesAFileItCannotRead) {
    std::string error;
    EXPECT_FALSE(EventStoreReader::Read(dir / "missing.db", error));
    EXPECT_NE(error.find("missing.db"), std::string::npos);
    // Long enough to hold a full database header, so it is the content that makes the reader
    // refuse it. The file must come through the failed read unchanged.
    WriteBytes(file, std::string(4096, 'z'));
    EXPECT_FALSE(EventStoreReader::Read(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos);
    EXPECT_EQ(Bytes(file), std::string(4096, 'z'));
}

}  // namespace

namespace {

// Having no path is a choice, not a failure: unlike a path that cannot be opened, it leaves no
// line in the log. The store is also made without a clock here, using the default one.
TEST(AnalyticsLogInMemory, AnEmptyPathKeepsEntriesInMemoryQuietly) {
    engine::LogCapture log;
    engine::EventStore store({});
    EXPECT_FALSE(store.persistent());
    store.SetRecording(true);
    store.AppendEvent("analytics", "e", {});
    store.AppendUserProperty("p", "v");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.TakeRecorded().size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
