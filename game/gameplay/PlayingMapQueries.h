#pragma once
// What the thrower, the roll and the obstacles read of the map being played.
#include "game/theme/MapThemeEnum.h"

namespace game {

class GamePlay;

// The playing map's theme; Toilet when no map is playing.
MapThemeEnum PlayingTheme(const GamePlay* play);
// The playing map's auto-aim angle in degrees; 0 when no map is playing.
float PlayingAutoAimDegrees(const GamePlay* play);

}  // namespace game
