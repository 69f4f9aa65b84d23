/*
 * Derives a level's id from its name and reads its record from content, where four keys are
 * required and three optional.
 */
#include "game/map/Map.h"

#include "engine/content/ContentJson.h"
#include "sdk/entities/EntityId.h"

namespace game {

// Renaming a map changes its id, so marks stored under the old id no longer match it.
std::int32_t Map::Id() const { return sdk::EntityIdHash("Map" + Name()); }

Map Map::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"Name", "MapPrefab", "order", "Theme", "EnableTipLine", "MustOwnTheTheme",
                    "MaxDegreeToEnableAutoAim"});
    Map map;
    map.SetName(json["Name"].String());
    map.MapPrefab = json["MapPrefab"].String();
    map.order = json["order"].Int();
    map.Theme = json["Theme"].Enum<MapThemeEnum>(MapThemeCount);
    // An absent optional key keeps the member's default: false, false and 0.
    if (auto v = json.Optional("EnableTipLine")) map.EnableTipLine = v->Bool();
    if (auto v = json.Optional("MustOwnTheTheme")) map.MustOwnTheTheme = v->Bool();
    if (auto v = json.Optional("MaxDegreeToEnableAutoAim")) map.MaxDegreeToEnableAutoAim = v->Float();
    return map;
}

}  // namespace game
