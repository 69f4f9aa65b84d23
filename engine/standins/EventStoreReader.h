#pragma once
// Reads a local analytics log back (read-only), for reports and tests.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class EventStoreReader {
public:
    struct Event {
        std::int64_t timeMs = 0;
        std::string sink;
        std::string name;
        nlohmann::ordered_json params;  // an object; a damaged row reads as no parameters
    };
    struct UserProperty {
        std::int64_t timeMs = 0;
        std::string name;
        std::string value;
    };
    struct Contents {
        std::vector<Event> events;                // in append order
        std::vector<UserProperty> userProperties;  // in append order
    };

    // Never writes to the file. On failure `error` names the file and what is wrong with it.
    static std::optional<Contents> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
