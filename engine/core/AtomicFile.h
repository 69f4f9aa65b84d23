#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target, every
// write and the close are checked, and only then is it renamed over the target. On any failure
// the temporary file is removed, the target is as it was, and `error` says what and where.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Whether a missing folder of the target is made, or is an error.
enum class MissingFolder { Make, Refuse };

// Refuses a target that exists and is not a regular file (a folder, a device, a FIFO): renaming
// over it would replace it.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error,
                         MissingFolder folder = MissingFolder::Make);
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         MissingFolder folder = MissingFolder::Make);

}  // namespace engine
