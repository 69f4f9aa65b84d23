#pragma once
// What the thrower, the roll and the obstacles read of the map being played, and who hosts the
// level objects of the loaded scenes.
#include "engine/core/Color.h"
#include "game/theme/MapThemeEnum.h"

namespace game {

class GamePlay;
class Map;

// The level play of the loaded scenes, found or created as its singleton rule says. While the
// editing scene's host shows a level there is none, and none is created: a level object there
// must not bring about a level play, which would load a map of its own beside the one chosen.
GamePlay* LevelPlay();
// The map whose level object is shown: the level play's playing map, else the one the editing
// host shows; none when neither.
const Map* ShownMap();

// The playing map's theme (the shown map's when there is no level play); Toilet when none.
MapThemeEnum PlayingTheme(const GamePlay* play);
// The playing map's auto-aim angle in degrees; 0 when no map is playing.
float PlayingAutoAimDegrees(const GamePlay* play);

// The camera background of a theme: yellow for Dog, green for Football, white otherwise.
engine::Color ThemeBackground(MapThemeEnum theme);

}  // namespace game
