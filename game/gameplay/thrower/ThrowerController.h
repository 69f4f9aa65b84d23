#pragma once
// The thrower character: aims with the joystick, predicts the path, throws the roll.
// Level play relies on these members only: the tip target, the prediction depth and the happy
// animation; the aim loop and the throw live with the thrower's own code.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/characters/ThemeCharacterController.h"

#include <string>

namespace game {

class ThrowerController : public engine::Component {
public:
    // The level's tip target; its line renderer and position drive auto-aim.
    engine::Ref<engine::GameObject> tipLine;

    // Maximum number of ray hits in the prediction.
    int MaxIterations() const { return _maxIterations; }
    void SetMaxIterations(int iterations) { _maxIterations = iterations; }

    void WinAnimation() {
        if (auto* character = _themeCharacterController.Get()) character->PlayAnimation(_animationHappy, true);
    }

protected:
    engine::Ref<ThemeCharacterController> _themeCharacterController;
    std::string _animationHappy;
    int _maxIterations = 2;
};

}  // namespace game
