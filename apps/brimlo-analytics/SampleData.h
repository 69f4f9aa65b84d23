#pragma once
// A made-up week of play written to a new analytics log, to look at the report without playing.
#include <cstdint>
#include <filesystem>
#include <string>

namespace report {

// Writes `days` days of sessions ending today through the desktop analytics and attribution SDKs;
// the same seed gives the same events. Refuses a folder that already holds a log (false, `error`).
bool WriteSampleData(const std::filesystem::path& dataDir, int days, std::uint32_t seed, std::string& error);

}  // namespace report
