/*
 * Reads the asset's one theme entry and leaves the theme's own fields to MapTheme::FromJson.
 */
#include "game/theme/MapThemeSettings.h"

#include "engine/content/ContentJson.h"

namespace game {

MapThemeSettings MapThemeSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"theme"});
    MapThemeSettings settings;
    settings.theme = MapTheme::FromJson(json["theme"]);
    return settings;
}

}  // namespace game
