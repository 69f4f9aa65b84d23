// Feeds arbitrary bytes to the ad settings reader: it never throws, every value it keeps is in
// range, and every problem line names the file and is valid UTF-8 (it goes to the console and
// into the driver's JSON answers).
#include "engine/standins/AdSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void CheckChance(double p) { Check(std::isfinite(p) && p >= 0.0 && p <= 1.0); }
void CheckSeconds(double s) { Check(std::isfinite(s) && s >= 0.0 && s <= engine::AdSettings::kMaxSeconds); }

void CheckUnit(const engine::AdUnitSettings& u) {
    CheckChance(u.fill);
    CheckSeconds(u.loadSeconds);
    CheckSeconds(u.showSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::AdSettings::Read read = engine::AdSettings::Parse(text, "fuzz.json");
    for (const auto& line : read.problems) {
        Check(line.rfind("ad settings fuzz.json: ", 0) == 0);
        Check(ValidUtf8(line));
        Check(line.size() < 400);
    }
    const engine::AdSettings& s = read.settings;
    CheckUnit(s.interstitial);
    CheckUnit(s.rewarded);
    CheckUnit(s.banner);
    for (double p : s.appOpen.tierFill) CheckChance(p);
    CheckSeconds(s.appOpen.loadSeconds);
    CheckSeconds(s.appOpen.showSeconds);
    return 0;
}
