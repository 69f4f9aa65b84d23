#include "game/map/MapSettings.h"

#include "game/resources/ContentJson.h"

namespace game {

MapSettings MapSettings::FromJson(const ContentJson& json) {
    json.AllowOnly({"map"});
    MapSettings settings;
    settings.map = Map::FromJson(json["map"]);
    return settings;
}

}  // namespace game
