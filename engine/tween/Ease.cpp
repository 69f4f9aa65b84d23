/*
 * Turns a tween's linear progress into eased progress with closed-form curves, and turns authored
 * curve names into Ease values. Evaluate keeps no state, so a caller can run a curve backwards
 * simply by passing 1 - t. The In curves do their shaping at the start, the Out curves at the end,
 * and the InOut curves join two half-size pieces at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its values.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // u runs from 0 to 2 and picks the half. At t = 0.75, u is 1.5 and v is 0.5, giving -0.5 *
        // (0.5 * -1.5 - 1) = 0.875.
        case Ease::InOutQuad: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            const float v = u - 1.0f;
            return -0.5f * (v * (v - 2.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            const float v = u - 2.0f;
            return 0.5f * (v * v * v + 2.0f);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            const float v = u - 2.0f;
            return -0.5f * (v * v * v * v - 2.0f);
        }
        // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        // Callers can't assume a result within 0 to 1.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
    }
    // Reached only by a value that matches no enumerator, which then behaves as Linear.
    return t;
}

bool EaseFromName(std::string_view name, Ease& out) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 16> kNames{{
        {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
    }};
    for (const auto& [n, e] : kNames)
        if (n == name) {
            // Written only on a match, so a default the caller put in out survives an unknown
            // name.
            out = e;
            return true;
        }
    return false;
}

}  // namespace engine
