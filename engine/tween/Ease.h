#pragma once
// Easing curves that shape a tween's progress, and the tween system's default curve.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

// What a tween uses when SetEase is never called.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress t in [0, 1] to eased progress; 0 and 1 map exactly to 0 and 1.
float Evaluate(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad, for authored data; false when the name is unknown.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
