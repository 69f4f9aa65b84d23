#pragma once
// The local analytics log: events and user properties appended to a SQLite file by a writer thread.
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class EventStore {
public:
    // Milliseconds since the epoch; the wall clock (WallClock) unless a test gives another.
    using Clock = std::function<std::int64_t()>;
    static constexpr const char* kFileName = "analytics.db";

    // One appended entry as the driver sees it: an event of a sink, or a user property.
    struct Entry {
        enum class Kind { Event, UserProperty } kind = Kind::Event;
        std::string sink;  // "analytics" or "attribution" for events; "analytics" for properties
        std::string name;
        nlohmann::ordered_json params;  // events: name -> value, in the caller's order
        std::string value;              // user properties
    };

    // Opens or creates the log at `file`. A file that is not a database is moved aside (a console
    // line names both files) and a new log is started; a log that cannot be opened or written
    // (read-only, locked, a folder) is left untouched and entries are kept in memory only. An empty
    // path keeps them in memory from the start, quietly.
    explicit EventStore(std::filesystem::path file, Clock clock = {});
    // Commits everything still queued, then stops the writer.
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Main thread. Queued for the writer; the caller never waits on the disk.
    void AppendEvent(std::string_view sink, std::string_view name, nlohmann::ordered_json params);
    void AppendUserProperty(std::string_view name, std::string_view value);

    // Waits until everything appended before the call is committed; false when the writer could not
    // commit it within the timeout. For clean exits, tests and benchmarks, never for a game frame.
    bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Entries appended since the last take, while recording is on (the newest 10000 at most, and
    // about 512 KB of them).
    void SetRecording(bool on);
    std::vector<Entry> TakeRecorded();

    // Whether entries reach the file (false: kept in memory only, for this run).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    std::uint64_t committedRows() const;

private:
    struct Row {
        bool isEvent = true;
        std::int64_t timeMs = 0;
        std::string sink;
        std::string name;
        std::string payload;  // events: the parameters as a JSON object; properties: the value
    };

    void Open();
    bool TryOpen(std::string& error, int& code);
    bool MoveAside(const std::string& why);
    void Close();
    void Enqueue(Row row);
    struct Recorded {
        Entry entry;
        std::size_t cost;
    };
    static std::size_t RecordedCost(const Entry& entry, std::size_t paramsText);
    void Record(Entry entry, std::size_t paramsText);
    void RunWriter();
    // Writes what is queued now, on the calling thread (the whole work where there is no writer thread).
    void WriteQueued();
    // Writes `batch`, just taken from the queue, and settles the counts; `lock` is held before and after.
    bool WriteTaken(std::vector<Row>& batch, std::unique_lock<std::mutex>& lock);
    bool WriteBatch(const std::vector<Row>& batch, std::string& error);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertProperty_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Row> queue_;
    std::uint64_t appended_ = 0;  // rows handed to the writer
    std::uint64_t finished_ = 0;  // rows committed or given up
    std::uint64_t committed_ = 0;
    std::uint64_t dropped_ = 0;   // the oldest rows, let go while the disk refused too many
    bool stop_ = false;
    bool failing_ = false;
    std::thread writer_;  // none where the build has no threads (BRIMLO_THREADS 0): see WriteQueued
    bool writePosted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool recording_ = false;
    std::deque<Recorded> recorded_;
    std::size_t recordedBytes_ = 0;
};

}  // namespace engine
