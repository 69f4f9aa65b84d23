/*
 * Stateless helpers: LoadingLoop passes the bar's position in and stores the result.
 */
#include "game/services/LoadingProgress.h"

#include <algorithm>
#include <cmath>

namespace game {

float LoadingProgress::Wait(float left, float total) {
    // With 2 of 5 seconds left: (-0.4 + 1) × 0.7 = 0.42.
    return std::clamp((left / -total + 1.0f) * WAIT_PROGRESS, 0.0f, 1.0f);
}

float LoadingProgress::Follow(float progress, float target, float dt) {
    const float step = std::max(0.0f, dt) * FOLLOW_PER_SECOND;
    // Landing on the target itself keeps the bar from swinging around it.
    if (std::fabs(target - progress) <= step) return target;
    return progress + (target > progress ? step : -step);
}

std::string LoadingProgress::Percent(float progress) {
    return std::to_string(std::lround(static_cast<double>(progress) * 100.0)) + "%";
}

}  // namespace game
