#pragma once
// Setting a damaged file aside intact: renamed beside itself with a tag and the time
// (`analytics.db.unreadable-20261225-171340`), with its SQLite side files (-wal, -shm) renamed
// alongside, so nothing in it is lost and a fresh file can start in its place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SetAsideResult {
    std::optional<std::filesystem::path> aside;  // where the file went; none when it could not move
    std::string error;                           // why it could not move
};

// `tag` names the kind of damage in the new name ("corrupt", "unreadable").
SetAsideResult SetAside(const std::filesystem::path& file, std::string_view tag);

}  // namespace engine
