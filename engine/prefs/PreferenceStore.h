#pragma once
// The persistent key/value store of int32, float and text values, on SQLite. Every write is
// committed before the call returns; a corrupt store file is moved aside and a fresh one is used.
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

    // Opens (or creates) the store at `path`. A file that is not a usable store is renamed aside
    // (a console line gives its new name) and a new store is created in its place.
    explicit PreferenceStore(std::filesystem::path path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored value of any type, or none.
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Every stored key and value, in key order.
    std::vector<std::pair<std::string, Value>> Entries() const;
    void DeleteAll();

    const std::filesystem::path& path() const { return path_; }
    // Where a corrupt file was moved on open, if it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // The store the game uses. Its path is a setting: $BRIMLO_PREFS if set, else
    // $XDG_DATA_HOME/brimlo/prefs.db, else ~/.local/share/brimlo/prefs.db.
    static PreferenceStore& Default();
    // Points the default store at another file (tests use temporary files); it reopens on next use.
    static void UseDefaultPath(std::filesystem::path path);
    static std::filesystem::path DefaultPath();

private:
    void Open();
    bool TryOpen(std::string& error);
    void Close();
    void LoadAll();
    void Write(std::string_view key, const Value& value);
    void Exec(const char* sql);
    void QuickCheck();

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache_;
};

}  // namespace engine
