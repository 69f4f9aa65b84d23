// Fuzzes the replay reader: any bytes give a refusal that says why, or a replay that reads back
// the same after being written out again.
#include "game/replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = game::ReplayFile::Parse(text, error);
    if (!replay) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = game::ReplayFile::Serialize(*replay);
    std::string again;
    const auto reread = game::ReplayFile::Parse(written, again);
    if (!reread || game::ReplayFile::Serialize(*reread) != written) __builtin_trap();
    return 0;
}
