/*
 * Picks a skin name from the map theme and the character's type, and hands it to the skeleton on
 * the same object. LoadSkin only stores the name there; PlayAnimation then re-initialises the
 * skeleton, which makes the skin visible. LoadSkin therefore has to come first.
 */
#include "game/gameplay/characters/ThemeCharacterController.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/map/Map.h"
#include "game/manager/GameManager.h"
#include "game/skin/SkinInventory.h"

namespace game {

void ThemeCharacterController::VisitFields(engine::FieldVisitor& v) { v.Field("SkinType", skinType); }

void ThemeCharacterController::Awake() { _skeletonAnimation = gameObject().GetComponent<engine::SkeletonComponent>(); }

engine::SkeletonComponent* ThemeCharacterController::skeletonAnimation() const {
    // Looked up again while the reference is empty, so calls made before Awake also find the
    // skeleton.
    if (!_skeletonAnimation) _skeletonAnimation = gameObject().GetComponent<engine::SkeletonComponent>();
    return _skeletonAnimation.Get();
}

std::string ThemeCharacterController::GetSkinPrefix(MapThemeEnum theme) {
    return theme == MapThemeEnum::Toilet ? std::string() : std::string(EnumName(theme)) + "_";
}

std::string ThemeCharacterController::SkinFor(MapThemeEnum theme) const { return SkinNameFor(theme, skinType); }

std::string ThemeCharacterController::SkinNameFor(MapThemeEnum theme, SkinType skinType) {
    const GameManager* manager = GameManager::Instance();
    const SkinInventory* skins = manager ? manager->SkinInventory() : nullptr;
    // The player's own choice for a type, or an empty name when the manager, the inventory or the
    // skin is missing.
    auto selected = [&](SkinType type) -> std::string {
        const Skin* skin = skins ? (type == SkinType::BOY ? skins->BoySkin() : skins->GirlSkin()) : nullptr;
        return skin ? skin->Name() : std::string();
    };
    switch (theme) {
        case MapThemeEnum::Toilet:
        case MapThemeEnum::Football: {
            const std::string prefix = GetSkinPrefix(theme);
            // Toilet has no prefix and uses the selected skin; Football gives "Football_Skin1" for
            // both types.
            return prefix.empty() ? selected(skinType) : prefix + "Skin1";
        }
        case MapThemeEnum::Captain: return skinType == SkinType::BOY ? "Skin2" : "Skin3";
        // Only the girl's selection counts in this theme; the boy's skin is fixed.
        case MapThemeEnum::Dog: return skinType == SkinType::BOY ? "Skin17" : selected(SkinType::GIRL);
    }
    // Reached only by a value that matches no case above.
    return {};
}

void ThemeCharacterController::LoadSkin() {
    const Map* shown = ShownMap();
    themeEnum_ = shown ? shown->Theme : MapThemeEnum::Toilet;
    if (auto* skeleton = skeletonAnimation()) skeleton->SetInitialSkinName(SkinFor(themeEnum_));
}

void ThemeCharacterController::PlayAnimation(const std::string& animationName, bool loop) {
    auto* skeleton = skeletonAnimation();
    if (!skeleton) return;
    // Loop flag and name are set first, since Initialize restarts the player with them.
    skeleton->SetLoop(loop);
    skeleton->SetAnimationName(animationName);
    skeleton->Initialize(true);
}

}  // namespace game
