#pragma once
// The four themes a map can be drawn in; the value indexes the per-theme tables.
#include "engine/core/EnumNames.h"

#include <string_view>

namespace game {

enum class MapThemeEnum { Toilet = 0, Football = 1, Captain = 2, Dog = 3 };

inline constexpr int MapThemeCount = 4;

inline constexpr engine::EnumNames<MapThemeEnum, MapThemeCount> MapThemeNames{"Toilet", "Football",
                                                                              "Captain", "Dog"};

constexpr std::string_view EnumName(MapThemeEnum theme) {
    return MapThemeNames.Name(theme);
}

}  // namespace game
