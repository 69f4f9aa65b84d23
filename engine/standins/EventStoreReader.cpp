/*
 * Opens the log without write access, reads both tables in id order, which is the order of
 * insertion, and returns everything in memory. A failure in either table gives no result and a
 * message, not a partial list. The handle and the statements are owned by smart pointers while
 * rows are read, so early returns release them.
 */
#include "engine/standins/EventStoreReader.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>

namespace engine {

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

std::string Text(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, as SQLite expects, and the explicit length keeps
    // embedded zero bytes. NULL becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

}  // namespace

std::optional<EventStoreReader::Contents> EventStoreReader::Read(const std::filesystem::path& file,
                                                                 std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = fmt::format("{}: no analytics log there", file.string());
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, because a failed open usually still returns a handle
    // that must be closed.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK) {
        error = fmt::format("{}: cannot open ({})", file.string(), raw ? sqlite3_errmsg(raw) : "out of memory");
        return std::nullopt;
    }
    // Waits up to two seconds for a lock held elsewhere before failing.
    sqlite3_busy_timeout(db.get(), 2000);
    Contents out;
    auto query = [&](const char* sql, auto&& row) -> bool {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr) != SQLITE_OK) {
            error = fmt::format("{}: not an analytics log ({})", file.string(), sqlite3_errmsg(db.get()));
            sqlite3_finalize(s);
            return false;
        }
        std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(s);
        int step;
        while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) row(stmt.get());
        if (step != SQLITE_DONE) {
            error = fmt::format("{}: read failed ({})", file.string(), sqlite3_errmsg(db.get()));
            return false;
        }
        return true;
    };
    const bool ok =
        query("SELECT time_ms, sink, name, params FROM events ORDER BY id",
              [&](sqlite3_stmt* s) {
                  Event e;
                  e.timeMs = sqlite3_column_int64(s, 0);
                  e.sink = Text(s, 1);
                  e.name = Text(s, 2);
                  // With exceptions off, bad text parses to a discarded value, which is not an
                  // object and so becomes {} below; one damaged row does not stop the read.
                  e.params = nlohmann::ordered_json::parse(Text(s, 3), nullptr, false);
                  if (!e.params.is_object()) e.params = nlohmann::ordered_json::object();
                  out.events.push_back(std::move(e));
              }) &&
        query("SELECT time_ms, name, value FROM user_properties ORDER BY id", [&](sqlite3_stmt* s) {
            out.userProperties.push_back({sqlite3_column_int64(s, 0), Text(s, 1), Text(s, 2)});
        });
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace engine
