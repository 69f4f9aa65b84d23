#pragma once
// A handle to one running tween: chainable settings, callbacks and kill. A handle whose tween
// has ended (completed, killed, or its target destroyed) is inert: every call on it does nothing.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

// How a tween repeats: Restart jumps back to the start, Yoyo plays back and forth (the easing runs
// backwards on the way back), Incremental continues each loop from where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    Tween() = default;

    // Settings take effect at once; call them right after creating the tween.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);  // before the first loop only
    // Total number of loops (1 by default); -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real (unscaled) time instead of game time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // After the last loop (not on Kill(false), not when the target is destroyed).
    Tween& OnComplete(std::function<void()> callback);
    // After every loop, the last one included (before OnComplete).
    Tween& OnStepComplete(std::function<void()> callback);

    // Stops the tween; with complete it first jumps to its final value and calls OnComplete.
    // A tween looping forever completes at the end of its current loop.
    void Kill(bool complete = false);
    bool IsActive() const;
    // Loops finished so far.
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace engine
