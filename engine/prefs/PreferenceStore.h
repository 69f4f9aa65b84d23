#pragma once
// The persistent key/value store of int32, float and text values, on SQLite. Every write is
// committed before the call returns, unless it is made inside a Batch: then all the batch's writes
// land in one transaction, committed once when the outermost Batch ends. Opening never throws and
// never loses what is stored: a file that is not a database or fails its integrity check is moved
// aside and a fresh store begins; a store that is locked, read-only or cannot be opened or created
// is left untouched and the game runs on with its progress in memory (Mode() says so, and why).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // A scoped batch: every write made while it lives lands in one SQLite transaction with one
    // durable commit when it ends, so a player's action is stored whole or not at all. A Batch
    // made while another is open joins it (only the outermost one commits). Leaving the scope by an
    // exception, or Abandon() on any Batch of the nest, rolls back the file and the in-memory values
    // alike when the outermost one ends. Reads inside see the batch's own writes. A store that
    // turns in-memory during a batch (disk full, locked, read-only) keeps the batch's values in
    // memory and says so in one console line.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // The whole batch, the outer Batches' writes too, is rolled back when the outermost ends.
        void Abandon();

    private:
        PreferenceStore& store_;
        int uncaught_;
    };

    enum class StoreMode {
        Durable,   // every write is on disk when it returns
        InMemory,  // writes last until the process ends; InMemoryReason() says why
    };

    // How long an open or a write waits for another process to release the file.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    // Opens (or creates) the store at `path`; see the header comment for what happens when that fails.
    explicit PreferenceStore(std::filesystem::path path, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Text comes back byte for byte as it was written: nothing here assumes it is UTF-8.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored value of any type, or none.
    std::optional<Value> Get(std::string_view key) const;

    // A write that the file refuses (disk full, locked for longer than the busy timeout) keeps
    // the value in memory, switches the store to InMemory and says so in one console line.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Every stored key and value, in key order.
    std::vector<std::pair<std::string, Value>> Entries() const;
    void DeleteAll();

    bool InBatch() const { return batchDepth_ > 0; }
    // Durable commits this store made since it opened: one per write outside a batch, one per batch.
    std::uint64_t DurableCommits() const { return durableCommits_; }

    // Crash testing: when $BRIMLO_PREFS_EXIT_AFTER_COMMIT holds N > 0 as a store opens, the process
    // ends with kCrashExitCode right after that store's Nth durable commit (`_exit`, nothing cleaned
    // up), as a kill at that moment would.
    static constexpr int kCrashExitCode = 86;

    const std::filesystem::path& path() const { return path_; }
    // Where a damaged file was moved on open, if it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    StoreMode Mode() const { return mode_; }
    // Why the store keeps progress in memory only ("is locked by another process ..."); empty while durable.
    const std::string& InMemoryReason() const { return inMemoryReason_; }

    // The store the game uses. Its path is a setting: $BRIMLO_PREFS if set, else
    // $XDG_DATA_HOME/brimlo/prefs.db, else ~/.local/share/brimlo/prefs.db.
    static PreferenceStore& Default();
    // Points the default store at another file (tests use temporary files); it reopens on next use.
    static void UseDefaultPath(std::filesystem::path path);
    static std::filesystem::path DefaultPath();

private:
    void Open();
    void OpenDurable();
    bool MoveAside(const std::string& why);
    bool ReadOnlyFallback();
    void RunInMemory(std::string reason, bool fileKept);
    void CloseDatabase();
    void CheckIntegrity();
    bool HasTable();
    void LoadAll();
    void Write(std::string_view key, const Value& value);
    void Remember(std::string_view key);
    void BeginBatch();
    void JoinTransaction();
    void EndBatch(bool rollBack);
    void Committed();
    void Exec(const char* sql);
    void Prepare(const char* sql, sqlite3_stmt** stmt, unsigned flags);

    std::filesystem::path path_;
    std::chrono::milliseconds busyTimeout_;
    StoreMode mode_ = StoreMode::Durable;
    std::string inMemoryReason_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache_;
    // While a batch is open: every key it touched with the value it had before (none: absent).
    std::unordered_map<std::string, std::optional<Value>, Hash, std::equal_to<>> undo_;
    int batchDepth_ = 0;
    bool batchAbandoned_ = false;
    bool batchInTransaction_ = false;
    std::uint64_t durableCommits_ = 0;
    std::uint64_t exitAfterCommit_ = 0;
};

}  // namespace engine
