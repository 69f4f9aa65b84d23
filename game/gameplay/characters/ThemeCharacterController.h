#pragma once
// Dresses a character for the playing map's theme and the player's selected skins, and plays its
// skeletal animations.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/skin/SkinType.h"
#include "game/theme/MapThemeEnum.h"

#include <string>

namespace engine {
class SkeletonComponent;
}

namespace game {

class ThemeCharacterController : public engine::Component {
public:
    // Which of the player's selected skins this character wears (authored as "SkinType").
    SkinType skinType = SkinType::BOY;

    // The theme the skin was chosen for by the last LoadSkin.
    MapThemeEnum ThemeEnum() const { return themeEnum_; }

    // Chooses the skin for the playing map's theme; it takes effect at the next PlayAnimation.
    void LoadSkin();
    // Restarts the animation from its first frame, with the chosen skin applied.
    void PlayAnimation(const std::string& animationName, bool loop);

    engine::SkeletonComponent* skeletonAnimation() const;

    // The skin a character of this type wears in a theme (the player's selected skins where the
    // theme leaves the choice to them).
    static std::string SkinNameFor(MapThemeEnum theme, SkinType type);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // Empty for Toilet, else the theme's name and "_".
    static std::string GetSkinPrefix(MapThemeEnum theme);
    // The skin name for a theme and this character's type.
    std::string SkinFor(MapThemeEnum theme) const;

    mutable engine::Ref<engine::SkeletonComponent> _skeletonAnimation;
    MapThemeEnum themeEnum_ = MapThemeEnum::Toilet;
};

}  // namespace game
