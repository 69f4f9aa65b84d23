#pragma once
// Keeps the button on its object hidden and inert for a few seconds each time it is shown, so a
// tap meant for what was there before cannot land on it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class CancleButtonBehavior : public engine::Component {
public:
    static constexpr float DEFAULT_DELAY = 3.0f;

    // Hides the image and makes the button non-interactive.
    void DisableButton();

    float delay() const { return delayTime; }
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    engine::Coroutine EnableAfterDelay();
    float delayTime = DEFAULT_DELAY;
};

}  // namespace game
