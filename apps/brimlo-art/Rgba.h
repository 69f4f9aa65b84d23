#pragma once
// A straight-alpha colour with float channels in 0..1, written as "#RRGGBB" or "#RRGGBBAA".
#include <string_view>

namespace brimlo::art {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    // Aborts the generator on a malformed literal: every literal is ours.
    static Rgba Hex(std::string_view hex);
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white / black by t (0..1), alpha kept.
    Rgba Lighter(float t) const;
    Rgba Darker(float t) const;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);

}  // namespace brimlo::art
