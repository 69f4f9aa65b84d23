/*
 * Puts what std::filesystem reports about a path into words, so that a caller expecting a regular
 * file can say what it met instead.
 */
#include "engine/core/FileKind.h"

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::string DescribeFileType(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular: return "a regular file";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::symlink: return "a symbolic link";
        case fs::file_type::block: return "a block device";
        case fs::file_type::character: return "a character device";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::not_found:
        case fs::file_type::none: return "nothing";
        default: return "not a regular file";
    }
}

std::optional<std::string> NotARegularFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because looking up a missing path may set ec as well as return not_found.
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) return std::nullopt;
    if (ec) {
        // A symlink that leads nowhere is "not found" above; anything else that cannot be
        // looked at is named as it stands.
        const fs::file_status link = fs::symlink_status(path, ec);
        // The second lookup overwrote ec, so this asks whether the link itself could be seen: a
        // loop of links ends here, while a folder that may not be searched fails twice and gives
        // nothing.
        if (!ec && link.type() == fs::file_type::symlink) return std::string("a symbolic link that cannot be followed");
        return std::nullopt;
    }
    return DescribeFileType(status.type());
}

}  // namespace engine
