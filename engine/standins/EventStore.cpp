/*
 * Appended rows go into a mutex-guarded queue, and a writer thread takes the whole queue at once
 * and commits it in one SQLite transaction. A batch that fails goes back to the front of the queue
 * and is tried again later. In a build without threads, a task posted to the main thread, Flush or
 * the destructor does the same writing. The appended and finished counts tell Flush when the rows
 * it waits for are settled. The connection is opened before the writer starts and closed after it
 * has been joined, so db_ and the statements need no lock.
 */
#include "engine/standins/EventStore.h"

#include "engine/core/DurableWrites.h"
#include "engine/core/FileKind.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SetAside.h"
#include "engine/core/WallClock.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxQueuedRows = 100000;   // kept in memory while the disk refuses writes
constexpr std::size_t kMaxRecorded = 10000;
constexpr std::size_t kMaxRecordedBytes = 512 * 1024;  // by RecordedCost: a long run stays flat
constexpr auto kRetryAfter = std::chrono::seconds(1);

// A file that holds bytes but not the SQLite header is not a database, however short it is
// (SQLite itself would take a 1-byte file over silently).
bool LooksLikeNonDatabase(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return false;
    std::ifstream in(file, std::ios::binary);
    std::array<char, 16> header{};
    in.read(header.data(), header.size());
    // The header is 15 characters and a zero byte, 16 in all. A 5-byte file gives a count of 5,
    // below 16, and is rejected before its bytes are compared.
    return in.gcount() < static_cast<std::streamsize>(header.size()) ||
           std::memcmp(header.data(), "SQLite format 3\0", header.size()) != 0;
}

void PostLine(std::string text) {
    MainThread::Post([text = std::move(text)] { Debug::Log(text); });
}

}  // namespace

EventStore::EventStore(fs::path file, Clock clock) : path_(std::move(file)), clock_(std::move(clock)) {
    if (!clock_) clock_ = WallClock::NowMs;
    Open();
#if BRIMLO_THREADS
    if (db_) writer_ = std::thread([this] { RunWriter(); });
#endif
}

EventStore::~EventStore() {
    {
        // Set under the mutex, so the writer cannot check stop_, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (!BRIMLO_THREADS) WriteQueued();
    std::uint64_t lost = 0;
    {
        std::lock_guard lock(mutex_);
        // Rows still queued after the last attempt, plus those dropped earlier. A run without a
        // database never queues anything, so it reports no loss.
        lost = queue_.size() + dropped_;
    }
    if (lost > 0)
        Debug::Log(fmt::format("analytics log {}: {} entries could not be written in this run", path_.string(), lost));
    Close();
}

void EventStore::Open() {
    if (path_.empty()) return;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    // SQLite would read a device or FIFO, and make its side files beside whatever a link leads to.
    if (auto kind = NotARegularFile(path_)) {
        Debug::Log(fmt::format("analytics log {} is {}, not a regular file; this run's events are kept in memory only",
                               path_.string(), *kind));
        return;
    }
    if (LooksLikeNonDatabase(path_)) {
        if (!MoveAside("not a database")) return;
    }
    std::string error;
    int code = SQLITE_OK;
    if (TryOpen(error, code)) return;
    // A failed open can still leave a handle. It has to go before the file is moved, and a null
    // db_ is what marks the store as memory-only.
    Close();
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT, so
    // the variants of corruption are caught too.
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        if (!MoveAside(error)) return;
        if (TryOpen(error, code)) return;
        Close();
    }
    // Busy, locked, read-only, cannot open: the file is someone's; leave it as it is.
    Debug::Log(fmt::format("analytics log {} cannot be used ({}); this run's events are kept in memory only",
                           path_.string(), error));
}

bool EventStore::TryOpen(std::string& error, int& code) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use db_
    // at the same time.
    code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Damaged pages show up here, before anything is appended to a log that would lose it.
    {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        std::string verdict;
        if (code == SQLITE_OK) {
            code = sqlite3_step(check);
            if (code == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                verdict = text ? text : "";
                code = SQLITE_OK;
            } else {
                code = sqlite3_extended_errcode(db_);
            }
        }
        if (code != SQLITE_OK) error = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        if (code != SQLITE_OK) return false;
        if (verdict != "ok") {
            code = SQLITE_CORRUPT;
            error = "its check failed: " + verdict;
            return false;
        }
    }
    // WAL with normal sync: a committed batch survives the process being killed, and the writer
    // does not wait for the disk on every commit.
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, "
        "sink TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS user_properties (id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, "
        "name TEXT NOT NULL, value TEXT NOT NULL)",
    };
    for (const char* sql : setup) {
        char* message = nullptr;
        code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            error = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            return false;
        }
    }
    // Prepared after the tables exist, because preparing resolves their names and columns, and
    // kept for reuse by every batch. A sound database whose tables lack these columns fails here
    // with a code other than corruption, so Open leaves the file in place.
    if (sqlite3_prepare_v3(db_, "INSERT INTO events(time_ms, sink, name, params) VALUES(?1, ?2, ?3, ?4)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insertEvent_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "INSERT INTO user_properties(time_ms, name, value) VALUES(?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insertProperty_, nullptr) != SQLITE_OK) {
        code = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool EventStore::MoveAside(const std::string& why) {
    const SetAsideResult moved = SetAside(path_, "unreadable");
    if (!moved.aside) {
        Debug::Log(fmt::format("analytics log {} is unreadable ({}) and could not be moved aside ({}); this run's "
                               "events are kept in memory only",
                               path_.string(), why, moved.error));
        return false;
    }
    movedAside_ = moved.aside;
    Debug::Log(fmt::format("analytics log {} is unreadable ({}); it was moved to {} and a new log was started",
                           path_.string(), why, moved.aside->string()));
    return true;
}

void EventStore::Close() {
    if (insertEvent_) sqlite3_finalize(insertEvent_);
    if (insertProperty_) sqlite3_finalize(insertProperty_);
    insertEvent_ = insertProperty_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void EventStore::AppendEvent(std::string_view sink, std::string_view name, nlohmann::ordered_json params) {
    if (!params.is_object()) params = nlohmann::ordered_json::object();
    Row row;
    row.isEvent = true;
    // The time is taken here and not when the row is written, so a row that is retried keeps its
    // original time.
    row.timeMs = clock_();
    row.sink = std::string(sink);
    row.name = std::string(name);
    // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
    row.payload = params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Recording does not depend on the database, so a memory-only store still fills it. The
    // parameters can be moved now that the payload text has been made from them.
    if (recording_) {
        Entry e;
        e.kind = Entry::Kind::Event;
        e.sink = row.sink;
        e.name = row.name;
        e.params = std::move(params);
        Record(std::move(e), row.payload.size());
    }
    Enqueue(std::move(row));
}

void EventStore::AppendUserProperty(std::string_view name, std::string_view value) {
    Row row;
    row.isEvent = false;
    row.timeMs = clock_();
    row.sink = "analytics";
    row.name = std::string(name);
    row.payload = std::string(value);
    if (recording_) {
        Entry e;
        e.kind = Entry::Kind::UserProperty;
        e.sink = row.sink;
        e.name = row.name;
        e.value = row.payload;
        Record(std::move(e), 0);
    }
    Enqueue(std::move(row));
}

void EventStore::Enqueue(Row row) {
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(row));
        ++appended_;
        // A dropped row counts as finished, or Flush would wait for a row that no longer exists.
        // With 100000 rows queued, one more append removes the oldest and raises both finished_
        // and dropped_ by one.
        if (queue_.size() > kMaxQueuedRows) {
            queue_.pop_front();
            ++finished_;
            ++dropped_;
        }
    }
    wake_.notify_one();
    if (!BRIMLO_THREADS && !writePosted_) {
        // No writer thread: the rows of one frame are written together at the next frame's hand-off.
        writePosted_ = true;
        // The task may run after the store is gone; alive_ dies with the store, so the weak
        // pointer is checked before any member is touched.
        MainThread::Post([alive = std::weak_ptr<bool>(alive_), this] {
            if (alive.expired()) return;
            writePosted_ = false;
            WriteQueued();
        });
    }
}

// About what an entry holds: its strings, and its parameters as a tree (about twice their text).
std::size_t EventStore::RecordedCost(const Entry& entry, std::size_t paramsText) {
    return sizeof(Entry) + entry.sink.size() + entry.name.size() + entry.value.size() + 2 * paramsText;
}

void EventStore::Record(Entry entry, std::size_t paramsText) {
    const std::size_t cost = RecordedCost(entry, paramsText);
    recorded_.push_back({std::move(entry), cost});
    recordedBytes_ += cost;
    // The newest entry stays even when it alone is over the limit: 300 KB of parameter text costs
    // over 600 KB, drives out every older entry and still remains.
    while (recorded_.size() > 1 && (recorded_.size() > kMaxRecorded || recordedBytes_ > kMaxRecordedBytes)) {
        recordedBytes_ -= recorded_.front().cost;
        recorded_.pop_front();
    }
}

// Turning recording off discards what was not taken. recorded_ is outside the mutex, so this,
// TakeRecorded and the appends belong on one thread.
void EventStore::SetRecording(bool on) {
    recording_ = on;
    if (!on) {
        recorded_.clear();
        recordedBytes_ = 0;
    }
}

std::vector<EventStore::Entry> EventStore::TakeRecorded() {
    std::vector<Entry> out;
    out.reserve(recorded_.size());
    for (Recorded& r : recorded_) out.push_back(std::move(r.entry));
    recorded_.clear();
    recordedBytes_ = 0;
    return out;
}

bool EventStore::Flush(std::chrono::milliseconds timeout) {
    if (!BRIMLO_THREADS) WriteQueued();
    std::unique_lock lock(mutex_);
    // A snapshot, so rows appended later do not prolong the wait. With 12 appended and 9 finished
    // it waits for finished_ to reach 12; with no database both are 0 and it returns at once.
    const std::uint64_t target = appended_;
    return done_.wait_for(lock, timeout, [&] { return finished_ >= target; });
}

std::uint64_t EventStore::committedRows() const {
    std::lock_guard lock(mutex_);
    return committed_;
}

void EventStore::RunWriter() {
    std::vector<Row> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, nothing left
        if (WriteTaken(batch, lock)) continue;
        // Once stopping, a failed write is not retried; the rows stay queued for the destructor to
        // count.
        if (stop_) break;
        // Only stop_ ends this pause early, so new rows do not each trigger a write attempt while
        // the disk refuses.
        wake_.wait_for(lock, kRetryAfter, [&] { return stop_; });
    }
}

void EventStore::WriteQueued() {
    if (!db_) return;
    std::vector<Row> batch;
    std::unique_lock lock(mutex_);
    if (!queue_.empty()) WriteTaken(batch, lock);
}

bool EventStore::WriteTaken(std::vector<Row>& batch, std::unique_lock<std::mutex>& lock) {
    batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    // The lock is released for the disk work so that appends do not wait on SQLite.
    lock.unlock();
    std::string error;
    const bool ok = WriteBatch(batch, error);
    if (ok) DurableWrites::Notify();
    lock.lock();
    if (ok) {
        finished_ += batch.size();
        committed_ += batch.size();
        if (failing_) PostLine(fmt::format("analytics log {}: writing again", path_.string()));
        failing_ = false;
        batch.clear();
        done_.notify_all();
        return true;
    }
    // Keep the batch in front of anything newer and try again later; say so once.
    if (!failing_)
        PostLine(fmt::format("analytics log {}: cannot write ({}); entries are kept in memory and retried",
                             path_.string(), error));
    failing_ = true;
    // Going backwards keeps the order: batch 1, 2, 3 in front of a newer 4 becomes 1, 2, 3, 4.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
    batch.clear();
    while (queue_.size() > kMaxQueuedRows) {
        queue_.pop_back();
        ++finished_;
        ++dropped_;
    }
    return false;
}

// All rows or none are committed, so a batch that is tried again after a failed insert does not
// leave duplicates.
bool EventStore::WriteBatch(const std::vector<Row>& batch, std::string& error) {
    auto exec = [&](const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    };
    if (!exec("BEGIN IMMEDIATE")) return false;
    for (const Row& row : batch) {
        sqlite3_stmt* stmt = row.isEvent ? insertEvent_ : insertProperty_;
        // Events bind time, sink, name and payload as 1 to 4; properties have no sink, so name and
        // value become 2 and 3.
        int i = 1;
        sqlite3_bind_int64(stmt, i++, row.timeMs);
        // SQLITE_STATIC makes SQLite use the row's own memory, so the batch must stay unchanged
        // until the bindings are cleared.
        if (row.isEvent) sqlite3_bind_text(stmt, i++, row.sink.data(), static_cast<int>(row.sink.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, i++, row.name.data(), static_cast<int>(row.name.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, i++, row.payload.data(), static_cast<int>(row.payload.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            exec("ROLLBACK");
            return false;
        }
    }
    if (!exec("COMMIT")) {
        // A failed rollback would overwrite the reason the commit failed, so that reason is saved.
        // The rollback is needed because a commit refused as busy leaves the transaction open, and
        // the next BEGIN would then fail.
        std::string commitError = error;
        exec("ROLLBACK");
        error = commitError;
        return false;
    }
    return true;
}

}  // namespace engine
