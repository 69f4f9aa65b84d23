#pragma once
// Draws the floating joystick on its object while a finger holds it: a ring where the drag began
// and a knob under the finger, over everything else.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace game {

class JoystickView : public engine::Component {
public:
    engine::Color ringColor{0.15f, 0.15f, 0.25f, 0.25f};
    engine::Color knobColor{0.25f, 0.45f, 0.85f, 0.7f};
    // Textures of the ring and the knob, each drawn over a square round its centre.
    std::string ringTexture = "Disc";
    std::string knobTexture = "Disc";
    // The knob's radius as a share of the joystick's handle range.
    float knobShare = 0.45f;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int overlay_ = 0;
};

}  // namespace game
