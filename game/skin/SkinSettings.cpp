#include "game/skin/SkinSettings.h"

#include "engine/content/ContentJson.h"

SkinSettings SkinSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"skin"});
    SkinSettings settings;
    settings.skin = Skin::FromJson(json["skin"]);
    return settings;
}
