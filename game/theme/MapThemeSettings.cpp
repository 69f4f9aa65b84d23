#include "game/theme/MapThemeSettings.h"

#include "game/resources/ContentJson.h"

namespace game {

MapThemeSettings MapThemeSettings::FromJson(const ContentJson& json) {
    json.AllowOnly({"theme"});
    MapThemeSettings settings;
    settings.theme = MapTheme::FromJson(json["theme"]);
    return settings;
}

}  // namespace game
