#include "game/skin/SkinInventory.h"

#include "engine/core/Errors.h"
#include "game/manager/GameManager.h"
#include "game/resources/GameResources.h"

namespace game {

SkinInventory::SkinInventory() : resources_(GameManager::CurrentResources()) {}

void SkinInventory::Load() {
    items_.clear();
    for (const auto& [id, settings] : resources_.AllSkinSettings) items_.push_back(&settings->skin);
    skins_ = items_;
}

Skin* SkinInventory::DefaultItem() {
    throw engine::InvalidOperationError("SkinInventory has no single default item: use the default boy and girl skins");
}

void SkinInventory::LoadActivatedSkins() {
    for (const auto& [id, settings] : resources_.AllSkinSettings) {
        if (!sdk::AbstractEntity::IsActivatedId(id)) continue;
        Skin& skin = settings->skin;
        (skin.type == SkinType::BOY ? boySkin_ : girlSkin_) = &skin;
    }
    if (!boySkin_) boySkin_ = &resources_.DefaultBoySkinSettings->skin;
    if (!girlSkin_) girlSkin_ = &resources_.DefaultGirlSkinSettings->skin;
}

}  // namespace game
