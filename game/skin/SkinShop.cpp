/*
 * Fills the shop from the registry's skins, then makes sure that both types have a selection. A
 * type with a selected skin keeps it; a type without one gets its default, activated and owned.
 */
#include "game/skin/SkinShop.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

// The first match in table order wins, and null means that no skin of the type is selected.
Skin* FirstSelected(const std::vector<Skin*>& skins, SkinType type) {
    for (Skin* skin : skins)
        if (skin->type == type && skin->IsActivated()) return skin;
    return nullptr;
}

Skin* SelectDefault(Skin& skin) {
    skin.Activate();
    skin.Own();
    return &skin;
}

}  // namespace

void SkinShop::Load() {
    // A first run's default boy and girl, each selected and owned, are stored together.
    engine::PreferenceStore::Batch batch(engine::PreferenceStore::Default());
    items_.clear();
    skins_.clear();
    for (const auto& [id, settings] : tables_.all) {
        items_.push_back(&settings->skin);
        skins_.push_back(&settings->skin);
    }
    selectedBoySkin_ = FirstSelected(skins_, SkinType::BOY);
    selectedGirlSkin_ = FirstSelected(skins_, SkinType::GIRL);
    // Runs only after the search came back empty, so a load that finds both types selected writes
    // no marks.
    if (!selectedBoySkin_) selectedBoySkin_ = SelectDefault(tables_.defaultBoy->skin);
    if (!selectedGirlSkin_) selectedGirlSkin_ = SelectDefault(tables_.defaultGirl->skin);
}

}  // namespace game
