#include "engine/prefs/PreferenceStore.h"

#include "engine/core/DurableWrites.h"
#include "engine/core/Errors.h"
#include "engine/core/FileKind.h"
#include "engine/core/Log.h"
#include "engine/core/SetAside.h"
#include "engine/prefs/PrefsModuleState.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

enum ValueType { kInt = 0, kFloat = 1, kText = 2 };

// A failed SQLite call with its result code, so that an open can tell a damaged file from one
// that is only busy, read-only or out of reach.
class SqliteError : public StorageError {
public:
    SqliteError(int code, const std::string& message) : StorageError(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

enum class Failure { Damaged, Busy, ReadOnly, Unavailable };

// Only damage sets a file aside; everything else leaves it as it is.
Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Failure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Busy;
        case SQLITE_READONLY: return Failure::ReadOnly;
        default: return Failure::Unavailable;  // cannot open, permission, I/O, full, foreign schema
    }
}

enum class FileShape { Missing, Empty, NotADatabase, Other };

// SQLite takes a file too short to hold a header for an empty database and writes over it, so
// the header is checked here first. An empty file is a new store (a WAL store can have an empty
// main file while its pages are still in the -wal file).
FileShape Probe(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return FileShape::Missing;
    if (!fs::is_regular_file(status)) return FileShape::Other;
    const auto size = fs::file_size(path, ec);
    if (ec) return FileShape::Other;
    if (size == 0) return FileShape::Empty;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileShape::Other;  // unreadable: SQLite says why
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its terminator
    std::array<char, sizeof kHeader> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || std::memcmp(head.data(), kHeader, head.size()) != 0)
        return FileShape::NotADatabase;
    return FileShape::Other;
}

// A file: URI for SQLite, with the characters that mean something in a URI escaped.
std::string FileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    return uri + "?" + query;
}

std::unique_ptr<PreferenceStore>& DefaultInstance() { return PrefsModuleState::Get().defaultStore; }

fs::path& DefaultPathOverride() { return PrefsModuleState::Get().defaultPath; }

std::uint64_t ExitAfterCommitSetting() {
    const char* text = std::getenv("BRIMLO_PREFS_EXIT_AFTER_COMMIT");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    return end && *end == '\0' ? n : 0;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path path, std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)), busyTimeout_(busyTimeout), exitAfterCommit_(ExitAfterCommitSetting()) {
    Open();
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store), uncaught_(std::uncaught_exceptions()) {
    store_.BeginBatch();
}

PreferenceStore::Batch::~Batch() { store_.EndBatch(std::uncaught_exceptions() > uncaught_); }

void PreferenceStore::Batch::Abandon() { store_.batchAbandoned_ = true; }

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    batchAbandoned_ = false;
    undo_.clear();
    batchInTransaction_ = false;
}

// The transaction begins with the batch's first write, so a batch that writes nothing costs
// nothing. IMMEDIATE takes the write lock now (waiting up to the busy timeout), so the commit at
// the end cannot find the file taken by another writer.
void PreferenceStore::JoinTransaction() {
    if (batchDepth_ == 0 || batchInTransaction_ || mode_ != StoreMode::Durable) return;
    try {
        Exec("BEGIN IMMEDIATE");
        batchInTransaction_ = true;
    } catch (const SqliteError& e) {
        RunInMemory(fmt::format("could not begin a batch of writes ({})", e.what()), true);
    }
}

void PreferenceStore::EndBatch(bool rollBack) {
    if (rollBack) batchAbandoned_ = true;
    if (--batchDepth_ > 0) return;
    const bool abandoned = batchAbandoned_;
    if (abandoned) {
        for (auto& [key, before] : undo_) {
            if (before)
                cache_.insert_or_assign(key, std::move(*before));
            else
                cache_.erase(key);
        }
    }
    undo_.clear();
    batchAbandoned_ = false;
    const bool inTransaction = batchInTransaction_ && mode_ == StoreMode::Durable;
    batchInTransaction_ = false;
    if (!inTransaction) return;  // in memory since it began or since a write inside failed
    if (abandoned) {
        try {
            Exec("ROLLBACK");
        } catch (const SqliteError& e) {
            // SQLite rolls back what it could not finish; the connection is no longer trusted.
            RunInMemory(fmt::format("could not roll back a batch of writes ({})", e.what()), true);
        }
        return;
    }
    try {
        Exec("COMMIT");
    } catch (const SqliteError& e) {
        // Closing the connection rolls the file back to before the batch; the values stay in memory.
        RunInMemory(fmt::format("could not commit a batch of writes ({})", e.what()), true);
        return;
    }
    Committed();
}

void PreferenceStore::Committed() {
    if (++durableCommits_ == exitAfterCommit_) _exit(kCrashExitCode);
    DurableWrites::Notify();
}

void PreferenceStore::Remember(std::string_view key) {
    if (batchDepth_ == 0 || undo_.find(key) != undo_.end()) return;
    auto it = cache_.find(key);
    undo_.emplace(std::string(key), it == cache_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void PreferenceStore::Open() {
    std::error_code folderError;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), folderError);
    // A device, FIFO or folder where the store should be is never opened: SQLite would read from
    // it, or make its side files (`/dev/full-journal`) beside whatever a link leads to.
    if (auto kind = NotARegularFile(path_)) {
        RunInMemory(fmt::format("is {}, not a regular file", *kind), true);
        return;
    }
    const FileShape shape = Probe(path_);
    if (shape == FileShape::NotADatabase && !MoveAside("it is not a database")) return;
    const bool existed = shape == FileShape::Empty || shape == FileShape::Other;
    int code = SQLITE_OK;
    std::string message;
    try {
        OpenDurable();
        return;
    } catch (const SqliteError& e) {
        code = e.code();
        message = e.what();
    }
    CloseDatabase();
    switch (Classify(code)) {
        case Failure::Damaged:
            if (!MoveAside(message)) return;
            try {
                OpenDurable();
            } catch (const SqliteError& e) {
                CloseDatabase();
                RunInMemory(fmt::format("cannot be created after the damaged file was moved aside ({})", e.what()), false);
            }
            return;
        case Failure::Busy:
            RunInMemory(fmt::format("is locked by another process (still busy after {} ms: {})", busyTimeout_.count(),
                                    message),
                        true);
            return;
        case Failure::ReadOnly:
            if (cache_.empty() && existed) ReadOnlyFallback();
            RunInMemory(fmt::format("is read-only ({}){}", message, cache_.empty() ? "" : "; its values were read"), true);
            return;
        case Failure::Unavailable:
            // A store on a read-only disk: SQLite cannot make the side files it needs to read it
            // the usual way, so it is read without them and only this run's writes are lost.
            if (existed && ReadOnlyFallback()) {
                RunInMemory(fmt::format("cannot be written ({}); its values were read", message), true);
                return;
            }
            if (!existed && folderError)
                message = fmt::format("its folder {} cannot be made: {}", path_.parent_path().string(), folderError.message());
            RunInMemory(fmt::format("cannot be {} ({})", existed ? "opened for writing" : "created", message), existed);
            return;
    }
}

void PreferenceStore::OpenDurable() {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throw SqliteError(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // Everything that only reads comes first: a damaged, locked or unreadable file shows up
    // before anything is written to it, and a read-only one still gives its values.
    CheckIntegrity();
    if (HasTable()) LoadAll();
    if (sqlite3_db_readonly(db_, "main") == 1) throw SqliteError(SQLITE_READONLY, "the file cannot be written");
    // Every write makes a side file beside the store: a folder that cannot be written (a
    // read-only disk) would refuse the first one.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw SqliteError(SQLITE_READONLY, fmt::format("its folder cannot be written: {}", std::strerror(errno)));
    // WAL with full sync: a write is on disk when the call returns, even across power loss.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value",
            &upsert_, SQLITE_PREPARE_PERSISTENT);
    Prepare("DELETE FROM prefs WHERE key=?1", &remove_, SQLITE_PREPARE_PERSISTENT);
    mode_ = StoreMode::Durable;
}

bool PreferenceStore::ReadOnlyFallback() {
    // Read-only first (it sees a -wal file that is there), then as an immutable file when the
    // side files can neither be found nor made.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        CloseDatabase();
        const std::string uri = FileUri(path_, query);
        const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
        try {
            CheckIntegrity();
            if (HasTable()) LoadAll();
            CloseDatabase();
            return true;
        } catch (const SqliteError& e) {
            // Damage cannot be set aside on a disk that cannot be written: the file stays as it is.
            if (Classify(e.code()) == Failure::Damaged) break;
        }
    }
    CloseDatabase();
    return false;
}

bool PreferenceStore::MoveAside(const std::string& why) {
    const SetAsideResult moved = SetAside(path_, "corrupt");
    if (!moved.aside) {
        RunInMemory(fmt::format("is unusable ({}) and could not be moved aside ({})", why, moved.error), true);
        return false;
    }
    cache_.clear();
    movedAside_ = moved.aside;
    Debug::Log(fmt::format("preference store {} was unusable ({}); it was moved to {} and a new store was started",
                           path_.string(), why, moved.aside->string()));
    return true;
}

void PreferenceStore::RunInMemory(std::string reason, bool fileKept) {
    CloseDatabase();
    mode_ = StoreMode::InMemory;
    inMemoryReason_ = fmt::format("preference store {} {}", path_.string(), reason);
    Debug::LogError(fmt::format("{}; progress of this session is kept in memory only{}", inMemoryReason_,
                                fileKept ? " and the file is left as it is" : ""));
}

void PreferenceStore::CloseDatabase() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::Prepare(const char* sql, sqlite3_stmt** stmt, unsigned flags) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, flags, stmt, nullptr);
    if (rc != SQLITE_OK) throw SqliteError(rc, sqlite3_errmsg(db_));
}

// The full check, not quick_check: only this one compares each index with its table, which is
// what catches a duplicated key. The store is small, so it costs little at open.
void PreferenceStore::CheckIntegrity() {
    sqlite3_stmt* stmt = nullptr;
    Prepare("PRAGMA integrity_check", &stmt, 0);
    const int rc = sqlite3_step(stmt);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        verdict = text ? text : "";
    }
    const std::string error = rc == SQLITE_ROW ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) throw SqliteError(rc, error);
    if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check failed: " + verdict);
}

bool PreferenceStore::HasTable() {
    sqlite3_stmt* stmt = nullptr;
    Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'", &stmt, 0);
    const int rc = sqlite3_step(stmt);
    const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (!error.empty()) throw SqliteError(rc, error);
    return rc == SQLITE_ROW;
}

void PreferenceStore::Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw SqliteError(rc, text);
    }
}

void PreferenceStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    Prepare("SELECT key, type, value FROM prefs", &stmt, 0);
    // Into a copy first: a read that fails half way leaves nothing half loaded.
    decltype(cache_) loaded;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Bytes with their length, as stored: keys and text need not be UTF-8 or free of NULs.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt:
                loaded[key] = static_cast<std::int32_t>(sqlite3_column_int(stmt, 2));
                break;
            case kFloat:
                loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                loaded[key] = std::string(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)) : 0);
            }
        }
    }
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw SqliteError(rc, error);
    cache_ = std::move(loaded);
}

void PreferenceStore::Write(std::string_view key, const Value& value) {
    Remember(key);
    JoinTransaction();
    if (mode_ == StoreMode::Durable) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kText);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE)
            RunInMemory(fmt::format("could not write '{}' ({})", key, sqlite3_errmsg(db_)), true);
        else if (batchDepth_ == 0)
            Committed();
    }
    auto it = cache_.find(key);
    if (it != cache_.end())
        it->second = value;
    else
        cache_.emplace(std::string(key), value);
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    Remember(key);
    JoinTransaction();
    if (mode_ == StoreMode::Durable) {
        sqlite3_reset(remove_);
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(remove_);
        sqlite3_reset(remove_);
        if (rc != SQLITE_DONE)
            RunInMemory(fmt::format("could not delete '{}' ({})", key, sqlite3_errmsg(db_)), true);
        else if (batchDepth_ == 0)
            Committed();
    }
    cache_.erase(it);
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out(cache_.begin(), cache_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PreferenceStore::DeleteAll() {
    if (batchDepth_ > 0)
        for (const auto& [key, value] : cache_) Remember(key);
    JoinTransaction();
    if (mode_ == StoreMode::Durable) {
        try {
            Exec("DELETE FROM prefs");
            if (batchDepth_ == 0) Committed();
        } catch (const SqliteError& e) {
            RunInMemory(fmt::format("could not delete every key ({})", e.what()), true);
        }
    }
    cache_.clear();
}

fs::path PreferenceStore::DefaultPath() {
    if (!DefaultPathOverride().empty()) return DefaultPathOverride();
    if (const char* p = std::getenv("BRIMLO_PREFS"); p && *p) return p;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "brimlo" / "prefs.db";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "brimlo" / "prefs.db";
}

PreferenceStore& PreferenceStore::Default() {
    auto& store = DefaultInstance();
    if (!store) store = std::make_unique<PreferenceStore>(DefaultPath());
    return *store;
}

void PreferenceStore::UseDefaultPath(fs::path path) {
    DefaultInstance().reset();
    DefaultPathOverride() = std::move(path);
}

}  // namespace engine
