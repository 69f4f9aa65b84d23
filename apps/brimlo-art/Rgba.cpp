/*
 * Turns hex colour text into float channels and computes blends of colours. A malformed literal
 * ends the process, so callers need not check the result.
 */
#include "Rgba.h"

#include <cstdio>
#include <cstdlib>

namespace brimlo::art {
namespace {

// Returns -1 for a character that is not a hex digit, which Hex tests for each digit of a pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Rgba Rgba::Hex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) {
        std::fprintf(stderr, "brimlo-art: bad colour literal '%.*s'\n", static_cast<int>(hex.size()), hex.data());
        std::abort();
    }
    // Alpha starts at 1, so six digits give an opaque colour. Each pair fills one channel: "80" is
    // 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    float channel[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            std::fprintf(stderr, "brimlo-art: bad colour literal '%.*s'\n", static_cast<int>(hex.size()), hex.data());
            std::abort();
        }
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

Rgba Rgba::Lighter(float t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
Rgba Rgba::Darker(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace brimlo::art
