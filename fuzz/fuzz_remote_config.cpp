// Fuzzes the remote-configuration reader: any bytes give a clear refusal or values that read back
// the same after being written out again.
#include "engine/standins/RemoteConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::RemoteConfigFile::Parse(text, "remote.json");
    if (!parsed.ok) {
        if (parsed.error.empty() || !parsed.values.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, value] : parsed.values) {
        const engine::RemoteValue v(value, engine::RemoteValue::Source::Remote);
        (void)v.TryDouble();
        (void)v.TryBool();
        (void)v.Describe();
        (void)key;
    }
    const auto again = engine::RemoteConfigFile::Parse(engine::RemoteConfigFile::Serialize(parsed.values), "again");
    if (!again.ok || again.values != parsed.values) __builtin_trap();
    return 0;
}
