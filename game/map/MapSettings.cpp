/*
 * Builds a map's settings from a JSON object whose one allowed field is "map".
 */
#include "game/map/MapSettings.h"

#include "engine/content/ContentJson.h"

namespace game {

MapSettings MapSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"map"});
    MapSettings settings;
    settings.map = Map::FromJson(json["map"]);
    return settings;
}

}  // namespace game
