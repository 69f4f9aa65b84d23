#pragma once
// The receiver character: an idle cycle while it waits, the catch that wins the level, and its
// lose animation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace game {

class ThemeCharacterController;

class ReceiverController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> winVFX;
    // Seconds of the pop-up animation, and of the idle or waiting animation before it.
    float timeChangeEmojyToIdle = 4.0f;
    float timeChangeEmojyToIdlePopup = 2.0f;
    std::string _animationIdle;
    std::string _animationIdlePopup;
    std::string _animationGetPaper;
    std::string _animationLose;
    std::string _animationWaiting;

    // The roll arrived: wins the level, then plays the catch; the idle cycle ends.
    void GetPaper();
    void LoseAnimation();

    double startTime() const { return startTime_; }
    ThemeCharacterController* themeCharacterController() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Coroutine Emojy();
    void Play(const std::string& animation, bool loop);

    engine::Ref<ThemeCharacterController> _themeCharacterController;
    double startTime_ = 0.0;
};

}  // namespace game
