/*
 * Lists the registry's skins and picks the boy and the girl to show from their activated marks.
 * LoadActivatedSkins walks the table itself, so it does not depend on Load having run.
 */
#include "game/skin/SkinInventory.h"

#include "engine/core/Errors.h"

namespace game {

SkinInventory::SkinInventory(SkinTables skins) : tables_(skins) {}

void SkinInventory::Load() {
    items_.clear();
    // These point into the settings objects, which must outlive the inventory's use of them.
    for (const auto& [id, settings] : tables_.all) items_.push_back(&settings->skin);
    skins_ = items_;
}

Skin* SkinInventory::DefaultItem() {
    throw engine::InvalidOperationError("SkinInventory has no single default item: use the default boy and girl skins");
}

void SkinInventory::LoadActivatedSkins() {
    for (const auto& [id, settings] : tables_.all) {
        if (!sdk::AbstractEntity::IsActivatedId(id)) continue;
        Skin& skin = settings->skin;
        (skin.type == SkinType::BOY ? boySkin_ : girlSkin_) = &skin;
    }
    // The default is looked up only when its type has no skin yet.
    if (!boySkin_) boySkin_ = &tables_.defaultBoy->skin;
    if (!girlSkin_) girlSkin_ = &tables_.defaultGirl->skin;
}

}  // namespace game
