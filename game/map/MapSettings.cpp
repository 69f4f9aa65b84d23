#include "game/map/MapSettings.h"

#include "engine/content/ContentJson.h"

MapSettings MapSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"map"});
    MapSettings settings;
    settings.map = Map::FromJson(json["map"]);
    return settings;
}
