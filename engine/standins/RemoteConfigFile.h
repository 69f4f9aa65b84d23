#pragma once
// The remote-configuration file format: one JSON object of key -> number, boolean or text.
#include "engine/standins/RemoteValue.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RemoteConfigFile {
public:
    using Values = std::map<std::string, RemoteValue::Data, std::less<>>;
    static constexpr std::size_t kMaxBytes = 1 << 20;

    struct Parsed {
        bool ok = false;
        std::string error;               // why the whole text was refused (when !ok)
        Values values;                   // the usable entries
        std::vector<std::string> notes;  // entries left out, each naming its key
    };

    // `source` names the text in messages (a file name). Nested values and nulls are left out
    // with a note; anything but one object, or text over kMaxBytes, is refused whole.
    static Parsed Parse(std::string_view text, std::string_view source);
    // Reads and parses a file; a missing, unreadable or oversized file is refused with its name.
    static Parsed Load(const std::filesystem::path& file);
    // The text form Parse reads back (numbers that JSON cannot hold are left out).
    static std::string Serialize(const Values& values);
};

}  // namespace engine
