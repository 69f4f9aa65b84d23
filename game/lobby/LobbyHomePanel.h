#pragma once
// The lobby's home screen: play, shop and level-selection buttons, and the title; the play and
// shop buttons and the title move gently while it is shown.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "sdk/manager/GameState.h"
#include "sdk/ui/AbstractPanel.h"

#include <vector>

namespace engine {
class AudioSource;
class Button;
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class LobbyHomePanel : public sdk::AbstractPanel {
public:
    // The idle animations.
    static constexpr float PLAY_SCALE = 0.9f;
    static constexpr float PLAY_SECONDS = 0.35f;
    static constexpr float SHOP_RISE = 50.0f;
    static constexpr float SHOP_SECONDS = 0.4f;
    static constexpr float TITLE_RISE = 30.0f;
    static constexpr float TITLE_SECONDS = 0.65f;

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> levelButton;
    engine::Ref<engine::Image> Title;
    engine::Ref<engine::AudioSource> audioSource;
    // The boy and the girl beside the play button, in the skins the player has chosen.
    engine::Ref<engine::SkeletonGraphic> boyAnimation;
    engine::Ref<engine::SkeletonGraphic> girlAnimation;

    // Each fires its app trigger, then plays the tap sound; a refused trigger stops before the sound.
    void Playing();
    void GoShopping();
    void GoLevels();

    // Dresses the boy and the girl in the activated skins (each type's default when none is).
    void ShowChosenSkins();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    // Each time the screen is shown: after the shop, the skins just chosen.
    void OnEnable() override { ShowChosenSkins(); }

private:
    void Fire(sdk::GameTrigger trigger);
    void PlayingButtonAnimation();
    std::vector<engine::Subscription> bindings_;
};

}  // namespace game
