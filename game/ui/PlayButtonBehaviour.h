#pragma once
// Flickers the play button: a new warm colour on its image every 0.75 s of game time.
#include "engine/core/Component.h"

namespace game {

class PlayButtonBehaviour : public engine::Component {
public:
    static constexpr float REPEAT_SECONDS = 0.75f;
    static constexpr float MIN_GREEN = 0.7f;
    static constexpr float MAX_GREEN = 0.95f;

    // One colour change: red 1, green drawn from MIN_GREEN to MAX_GREEN, blue 0.5.
    void ChangeColor();

protected:
    void Start() override;
};

}  // namespace game
