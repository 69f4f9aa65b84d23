/*
 * Writes bytes to a uniquely named temporary file and renames it over the target once the writes
 * and the close have succeeded. The target's name and kind are checked first, then its folder is
 * found or made, so a refusal at those steps leaves no temporary file behind. Each failure fills
 * the error text and returns false.
 */
#include "engine/core/AtomicFile.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/FileKind.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string SystemMessage(int code) { return std::generic_category().message(code); }

// The file sits in the target's own folder because a rename cannot cross file systems. Process id
// and counter keep names apart between processes and calls: save.json in process 4242 at counter 3
// gives ".save.json.tmp-4242-3".
fs::path TemporaryBeside(const fs::path& target) {
    fs::path temp = target.parent_path();
    temp /= fmt::format(".{}.tmp-{}-{}", target.filename().string(), ::getpid(),
                        CoreModuleState::Get().atomicFileCounter.fetch_add(1));
    return temp;
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes, std::string& error,
                         MissingFolder folder) {
    if (target.empty() || !target.has_filename()) {
        error = fmt::format("'{}': not a file name", target.string());
        return false;
    }
    if (auto kind = NotARegularFile(target)) {
        error = fmt::format("{}: cannot write: it is {}, not a regular file", target.string(), *kind);
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent path and refers to the current folder, so there is nothing to
    // check or make.
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        if (folder == MissingFolder::Refuse) {
            error = fmt::format("{}: cannot write: its folder does not exist", target.string());
            return false;
        }
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = fmt::format("{}: cannot make its folder ({})", target.string(), ec.message());
            return false;
        }
    }
    const fs::path temp = TemporaryBeside(target);
    // O_EXCL makes the open fail if the name is already taken, so an existing file is never
    // overwritten or later unlinked by this call.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("{}: cannot write ({})", target.string(), SystemMessage(errno));
        return false;
    }
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    int failure = 0;
    // write may take fewer bytes than asked: with 10 left and 4 taken, the pointer moves by 4 and
    // 6 remain. Empty input skips the loop and produces an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        // Treated as an I/O error, since retrying without progress could loop forever.
        if (n == 0) {
            failure = EIO;
            break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some write errors surface only at close, so its result counts too, but an earlier failure
    // keeps its own code.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) {
        // On success the temporary name no longer exists, so returning here skips the unlink that
        // both failure paths reach.
        fs::rename(temp, target, ec);
        if (!ec) return true;
        error = fmt::format("{}: cannot replace it ({})", target.string(), ec.message());
    } else {
        error = fmt::format("{}: cannot write ({})", target.string(), SystemMessage(failure));
    }
    ::unlink(temp.c_str());
    return false;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error, MissingFolder folder) {
    return WriteFileAtomically(
        target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error,
        folder);
}

}  // namespace engine
