#pragma once
// An on-screen floating joystick: it appears where the primary pointer goes down inside its area
// (unless a UI control took that press)
// and reads a direction of length at most 1 from the drag. Drawing is left to UI code, which reads
// the state (visible, base and handle positions in screen pixels).
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class InputSource;

class FloatingJoystick final : public Component {
public:
    enum class Axes { Both, Horizontal, Vertical };

    // Direction of the stick: length at most 1, zero at rest and inside the dead zone.
    glm::vec2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }

    // Whether a drag is in progress (the stick is shown); where it appeared and where its handle is.
    bool visible() const { return held_; }
    glm::vec2 basePosition() const { return base_; }
    glm::vec2 handlePosition() const { return handle_; }
    // Whether the pointer went up in the frame this joystick last read it (while it is enabled),
    // held or not: a reader of the stick learns the end of a drag here.
    bool pointerReleased() const { return released_; }

    // Authored settings. The area is a screen rectangle in pixels; an empty area (the default)
    // is the whole screen. handleRange is the drag distance, in pixels, of a full deflection.
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
    float handleRange = 150.0f;
    float deadZone = 0.0f;  // fraction of a full deflection below which the direction is zero
    Axes axes = Axes::Both;

    // The screen point a drag from base must reach for the given direction (for drivers and tests).
    glm::vec2 PointerFor(glm::vec2 base, glm::vec2 direction) const { return base + direction * handleRange; }

    void VisitFields(FieldVisitor& v) override;

    // Reads this frame's pointer state from the input it is handed, ignoring a press the UI
    // claimed (InputOrder); the Input phase calls it for every enabled joystick with the input the
    // frame runs on, so every Update sees this frame's direction.
    void Poll(const InputSource& input);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool InArea(glm::vec2 p) const;
    void Release();

    glm::vec2 direction_{0.0f};
    glm::vec2 base_{0.0f};
    glm::vec2 handle_{0.0f};
    bool held_ = false;
    bool released_ = false;
};

}  // namespace engine
