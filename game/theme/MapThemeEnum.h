#pragma once
// The four themes a map can be drawn in; the value indexes the per-theme tables.
#include <string_view>

namespace game {

enum class MapThemeEnum { Toilet = 0, Football = 1, Captain = 2, Dog = 3 };

inline constexpr int MapThemeCount = 4;

constexpr std::string_view EnumName(MapThemeEnum theme) {
    switch (theme) {
        case MapThemeEnum::Toilet: return "Toilet";
        case MapThemeEnum::Football: return "Football";
        case MapThemeEnum::Captain: return "Captain";
        case MapThemeEnum::Dog: return "Dog";
    }
    return "?";
}

}  // namespace game
