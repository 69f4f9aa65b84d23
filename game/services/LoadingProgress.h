#pragma once
// The arithmetic of the loading bar: the timed wait toward 70 %, the follow of the scene load at
// most 1.0 per second, the 90 % threshold, and the percentage text.
#include <string>

namespace game {

struct LoadingProgress {
    static constexpr float FIRST_WAIT = 0.5f;      // seconds of game time before loading starts
    static constexpr float WAIT_PROGRESS = 0.7f;   // where the timed wait takes the bar
    static constexpr float ACTIVATION = 0.9f;      // the scene is let in from here
    static constexpr float FOLLOW_PER_SECOND = 1.0f;

    // The bar while `left` of `total` seconds of the wait remain: 0 at the start, 0.7 at the end.
    static float Wait(float left, float total);
    // One frame's step from `progress` toward `target` (up or down), at most `dt` × 1.0 per second.
    static float Follow(float progress, float target, float dt);
    // "0%" to "100%", rounded half away from zero.
    static std::string Percent(float progress);
};

}  // namespace game
