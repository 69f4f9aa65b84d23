#include "game/ui/PlayButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/support/GameRandom.h"

#include <cmath>
#include <random>

namespace game {

void PlayButtonBehaviour::Start() {
    // Repeats keep their schedule while the button is hidden or the component disabled; only
    // the colour change waits for it.
    InvokeRepeating("ChangeColor", [this] {
        if (isActiveAndEnabled()) ChangeColor();
    }, 0.0f, REPEAT_SECONDS);
}

void PlayButtonBehaviour::ChangeColor() {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // Both ends may come up.
    std::uniform_real_distribution<float> green(MIN_GREEN, std::nextafter(MAX_GREEN, 1.0f));
    image->color = {1.0f, green(GameRandom::Engine()), 0.5f, 1.0f};
}

}  // namespace game
