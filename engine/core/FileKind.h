#pragma once
// What a path is on disk, in words for a console line: "a folder", "a FIFO", "a character device".
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// "a folder", "a regular file", "a FIFO", ... for a type std::filesystem reports.
std::string DescribeFileType(std::filesystem::file_type type);

// When something other than a regular file stands at `path` (following symlinks): what it is.
// Nothing for a regular file, or when nothing is there.
std::optional<std::string> NotARegularFile(const std::filesystem::path& path);

}  // namespace engine
