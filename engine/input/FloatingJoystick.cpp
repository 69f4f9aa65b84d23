#include "engine/input/FloatingJoystick.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Ref<FloatingJoystick>>& Enabled() {
    static std::vector<Ref<FloatingJoystick>> joysticks;
    // After the pointer state and the UI (see InputOrder): a press the UI took is not a drag.
    static const SystemHandle system = PlayerLoop::AddSystem(
        LoopPhase::Input, InputOrder::kJoystick,
        [] {
            auto& list = Enabled();
            std::erase_if(list, [](const Ref<FloatingJoystick>& j) { return !j; });
            for (std::size_t i = 0; i < list.size(); ++i)
                if (FloatingJoystick* j = list[i].Get()) j->Poll();
        },
        [] { Enabled().clear(); });
    (void)system;
    return joysticks;
}

// Registered at start-up, not from inside a running system (see TweenSystem.cpp).
[[maybe_unused]] const bool kRegistered = (Enabled(), true);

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

void FloatingJoystick::Poll() {
    if (Input::pointerDown() && !Input::pointerPressClaimed() && InArea(Input::pointerPosition())) {
        held_ = true;
        base_ = handle_ = Input::pointerPosition();
        direction_ = glm::vec2(0.0f);
        return;
    }
    if (!held_) return;
    if (!Input::pointerHeld()) {
        Release();
        return;
    }
    glm::vec2 offset = (Input::pointerPosition() - base_) / std::max(handleRange, 1e-3f);
    if (axes == Axes::Horizontal) offset.y = 0.0f;
    if (axes == Axes::Vertical) offset.x = 0.0f;
    const float length = glm::length(offset);
    if (length > 1.0f) offset /= length;
    handle_ = base_ + offset * handleRange;
    direction_ = length < deadZone ? glm::vec2(0.0f) : offset;
}

}  // namespace engine
