#pragma once
// The four themes as the art sees them: their names, the camera colour each level is cleared to
// (the backgrounds must blend into it) and the colours their pieces are drawn in.
#include "Rgba.h"

#include <array>
#include <string>

namespace brimlo::art {

struct ThemeLook {
    std::string name;   // as the theme enumeration names it: Toilet, Football, Captain, Dog
    Rgba camera;        // the camera's background colour in this theme
    Rgba wall, wallDark, wallLight;
    Rgba accent, accentDark;
    Rgba pattern;       // the faint marks on the background
};

// In theme-number order (Toilet 0, Football 1, Captain 2, Dog 3).
const std::array<ThemeLook, 4>& Themes();

}  // namespace brimlo::art
