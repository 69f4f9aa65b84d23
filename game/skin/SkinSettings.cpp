/*
 * Reads the asset's one skin entry and leaves the skin's own fields to Skin::FromJson.
 */
#include "game/skin/SkinSettings.h"

#include "engine/content/ContentJson.h"

namespace game {

SkinSettings SkinSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"skin"});
    SkinSettings settings;
    settings.skin = Skin::FromJson(json["skin"]);
    return settings;
}

}  // namespace game
