#include "game/gameplay/PlayingMapQueries.h"

#include "game/gameplay/play/GamePlay.h"
#include "game/map/Map.h"
#include "game/map/MapInventory.h"

namespace game {
namespace {

const Map* PlayingMap(const GamePlay* play) {
    const MapInventory* maps = play ? play->MapInventory() : nullptr;
    return maps ? maps->PlayingMap() : nullptr;
}

}  // namespace

MapThemeEnum PlayingTheme(const GamePlay* play) {
    const Map* map = PlayingMap(play);
    return map ? map->Theme : MapThemeEnum::Toilet;
}

float PlayingAutoAimDegrees(const GamePlay* play) {
    const Map* map = PlayingMap(play);
    return map ? map->MaxDegreeToEnableAutoAim : 0.0f;
}

}  // namespace game
