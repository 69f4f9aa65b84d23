/*
 * Renames a file, then its SQLite side files, to a free name built from a tag and the UTC time.
 */
#include "engine/core/SetAside.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SetAsideResult SetAside(const fs::path& file, std::string_view tag) {
    std::error_code ec;
    const std::string stamp = std::string(".") + std::string(tag) + "-" + Timestamp();
    fs::path aside = file;
    aside += stamp;
    // A rename could replace an existing file, so taken names get -1, then -2. Links are not
    // followed, so a dangling one counts as taken.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += stamp + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) return {std::nullopt, ec.message()};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file;
        side += suffix;
        if (fs::exists(fs::symlink_status(side, ec))) {
            // The suffix goes last, so SQLite still matches the side file to the renamed database.
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    return {aside, {}};
}

}  // namespace engine
