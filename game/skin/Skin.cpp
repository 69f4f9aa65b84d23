/*
 * Derives a skin's id from its type and name, and reads a skin from its authored JSON.
 */
#include "game/skin/Skin.h"

#include "engine/content/ContentJson.h"
#include "sdk/entities/EntityId.h"

namespace game {

// A BOY skin named "A" hashes the text "SkinBOYA", so changing its name or type changes its id.
std::int32_t Skin::Id() const { return sdk::EntityIdHash("Skin" + std::string(EnumName(type)) + Name()); }

Skin Skin::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"Name", "type", "Image"});
    Skin skin;
    skin.SetName(json["Name"].String());
    skin.type = json["type"].Enum<SkinType>(SkinTypeCount);
    // Without an Image the path stays empty, and the shop entry sets no picture.
    if (auto v = json.Optional("Image")) skin.Image = v->String();
    return skin;
}

}  // namespace game
