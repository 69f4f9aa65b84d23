/*
 * Answers questions about the current map by walking from the level play to its inventory to the
 * playing map. A missing link on the way yields a null map, which the callers turn into a default.
 */
#include "game/gameplay/PlayingMapQueries.h"

#include "game/gameplay/play/GameController.h"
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

GamePlay* LevelPlay() {
    if (GamePlay* play = GamePlay::Existing()) return play;
    // Tested before Instance(), which could otherwise create a play beside the host.
    if (GameController::Existing()) return nullptr;
    return GamePlay::Instance();
}

const Map* ShownMap() {
    if (const GamePlay* play = LevelPlay()) return PlayingMap(play);
    const GameController* host = GameController::Existing();
    return host ? host->ShownMap() : nullptr;
}

MapThemeEnum PlayingTheme(const GamePlay* play) {
    // A null play falls back to ShownMap, which goes through LevelPlay and so may create one.
    const Map* map = play ? PlayingMap(play) : ShownMap();
    return map ? map->Theme : MapThemeEnum::Toilet;
}

float PlayingAutoAimDegrees(const GamePlay* play) {
    // Unlike PlayingTheme, a null play has no fallback here and gives 0.
    const Map* map = PlayingMap(play);
    return map ? map->MaxDegreeToEnableAutoAim : 0.0f;
}

engine::Color ThemeBackground(MapThemeEnum theme) {
    switch (theme) {
        case MapThemeEnum::Dog: return {0.9686275f, 0.9490197f, 0.5176471f, 1.0f};
        case MapThemeEnum::Football: return {0.3921569f, 0.8156863f, 0.345098f, 1.0f};
        default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

}  // namespace game
