/*
 * Derives a theme's id from its type and reads a theme from its authored JSON.
 */
#include "game/theme/MapTheme.h"

#include "engine/content/ContentJson.h"
#include "sdk/entities/EntityId.h"

namespace game {

// Type Dog hashes the text "MapThemeDog", so two themes of one type would share an id.
std::int32_t MapTheme::Id() const { return sdk::EntityIdHash("MapTheme" + std::string(EnumName(Type))); }

MapTheme MapTheme::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"Name", "Type", "Image"});
    MapTheme theme;
    theme.SetName(json["Name"].String());
    theme.Type = json["Type"].Enum<MapThemeEnum>(MapThemeCount);
    // Image may be left out; the path is then empty.
    if (auto v = json.Optional("Image")) theme.Image = v->String();
    return theme;
}

}  // namespace game
