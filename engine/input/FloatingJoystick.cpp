/*
 * Turns the primary pointer into a stick direction. Enabling puts the joystick in the module's
 * list, and Poll then runs on it once per frame: a press fixes the base, later frames measure the
 * drag from it, and lifting the pointer returns the stick to rest. Disabling ends a drag at once.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/input/InputModuleState.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Ref<FloatingJoystick>>& Enabled() { return InputModuleState::Get().joysticks; }

}  // namespace

void FloatingJoystick::VisitFields(FieldVisitor& v) {
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
    v.Field("handleRange", handleRange);
    v.Field("deadZone", deadZone);
    v.Field("axes", axes);
}

void FloatingJoystick::OnEnable() { Enabled().emplace_back(this); }

void FloatingJoystick::OnDisable() {
    std::erase(Enabled(), Ref<FloatingJoystick>(this));
    Release();
    released_ = false;
}

bool FloatingJoystick::InArea(glm::vec2 p) const {
    if (areaMax.x <= areaMin.x || areaMax.y <= areaMin.y) return true;
    return p.x >= areaMin.x && p.x <= areaMax.x && p.y >= areaMin.y && p.y <= areaMax.y;
}

void FloatingJoystick::Release() {
    held_ = false;
    direction_ = glm::vec2(0.0f);
    handle_ = base_;
}

void FloatingJoystick::Poll(const InputSource& input) {
    // Set before the early returns, so a release is reported even when this stick held no drag.
    released_ = input.pointerReleased();
    if (input.pointerDown() && !input.pointerPressClaimed() && InArea(input.pointerPosition())) {
        held_ = true;
        base_ = handle_ = input.pointerPosition();
        direction_ = glm::vec2(0.0f);
        return;
    }
    if (!held_) return;
    if (!input.pointerHeld()) {
        Release();
        return;
    }
    // The floor of 0.001 keeps a zero handleRange from dividing by zero.
    glm::vec2 offset = (input.pointerPosition() - base_) / std::max(handleRange, 1e-3f);
    if (axes == Axes::Horizontal) offset.y = 0.0f;
    if (axes == Axes::Vertical) offset.x = 0.0f;
    const float length = glm::length(offset);
    // With a range of 150, a drag of 300 pixels gives length 2, cut to 1, so the handle stops 150
    // pixels from the base.
    if (length > 1.0f) offset /= length;
    handle_ = base_ + offset * handleRange;
    direction_ = length < deadZone ? glm::vec2(0.0f) : offset;
}

}  // namespace engine
