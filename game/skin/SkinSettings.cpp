#include "game/skin/SkinSettings.h"

#include "game/resources/ContentJson.h"

namespace game {

SkinSettings SkinSettings::FromJson(const ContentJson& json) {
    json.AllowOnly({"skin"});
    SkinSettings settings;
    settings.skin = Skin::FromJson(json["skin"]);
    return settings;
}

}  // namespace game
