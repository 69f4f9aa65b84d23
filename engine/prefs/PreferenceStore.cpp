#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

enum ValueType { kInt = 0, kFloat = 1, kText = 2 };

std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::unique_ptr<PreferenceStore>& DefaultInstance() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

fs::path& DefaultPathOverride() {
    static fs::path path;
    return path;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path path) : path_(std::move(path)) { Open(); }

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Open() {
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    std::string error;
    if (TryOpen(error)) return;
    Close();
    if (fs::exists(path_)) {
        fs::path aside = path_;
        aside += ".corrupt-" + Timestamp();
        for (int n = 1; fs::exists(aside); ++n) {
            aside = path_;
            aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
        }
        fs::rename(path_, aside, ec);
        if (ec)
            throw std::runtime_error(fmt::format("preference store {} is unusable ({}) and could not be moved aside: {}",
                                                 path_.string(), error, ec.message()));
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = path_;
            side += suffix;
            if (fs::exists(side)) {
                fs::path sideAside = aside;
                sideAside += suffix;
                fs::rename(side, sideAside, ec);
            }
        }
        movedAside_ = aside;
        Debug::Log(fmt::format("preference store {} was unusable ({}); it was moved to {} and a new store was started",
                               path_.string(), error, aside.string()));
    }
    if (!TryOpen(error)) {
        Close();
        throw std::runtime_error(fmt::format("preference store {} cannot be created: {}", path_.string(), error));
    }
}

bool PreferenceStore::TryOpen(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    try {
        sqlite3_busy_timeout(db_, 2000);
        // WAL with full sync: a write is on disk when the call returns, even across power loss.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        QuickCheck();
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        if (sqlite3_prepare_v3(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key=?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        LoadAll();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void PreferenceStore::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    cache_.clear();
}

void PreferenceStore::QuickCheck() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    std::string verdict;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        verdict = text ? text : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    if (verdict != "ok") throw std::runtime_error("integrity check failed: " + verdict);
}

void PreferenceStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void PreferenceStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt:
                cache_[key] = static_cast<std::int32_t>(sqlite3_column_int(stmt, 2));
                break;
            case kFloat:
                cache_[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                cache_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            }
        }
    }
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (!error.empty()) throw std::runtime_error(error);
}

void PreferenceStore::Write(std::string_view key, const Value& value) {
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
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(fmt::format("preference store {}: writing '{}' failed: {}", path_.string(), key,
                                             sqlite3_errmsg(db_)));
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
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(fmt::format("preference store {}: deleting '{}' failed: {}", path_.string(), key,
                                             sqlite3_errmsg(db_)));
    cache_.erase(it);
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out(cache_.begin(), cache_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PreferenceStore::DeleteAll() {
    Exec("DELETE FROM prefs");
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
