#pragma once
// The lobby's home screen: play, shop and level-selection buttons, and the title; the play and
// shop buttons and the title move gently while it is shown.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "sdk/game/GameState.h"
#include "sdk/ui/AbstractPanel.h"

#include <vector>

namespace engine {
class AudioSource;
class Button;
class Image;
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

    // Each fires its app trigger, then plays the tap sound; a refused trigger stops before the sound.
    void Playing();
    void GoShopping();
    void GoLevels();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Fire(sdk::GameTrigger trigger);
    void PlayingButtonAnimation();
    std::vector<engine::Subscription> bindings_;
};

}  // namespace game
