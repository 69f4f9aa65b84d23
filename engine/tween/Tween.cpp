/*
 * Forwards the calls on a handle to the pooled record it refers to. Each setter looks the record
 * up again by index and generation, and skips the write when Find returns null. The handle itself
 * is returned either way, so a chain of settings stays valid.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = TweenSystem::Get().Find(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = TweenSystem::Get().Find(*this)) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = TweenSystem::Get().Find(*this)) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* r = TweenSystem::Get().Find(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = TweenSystem::Get().Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* r = TweenSystem::Get().Find(*this)) r->onStepComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) { TweenSystem::Get().Kill(*this, complete); }

bool Tween::IsActive() const { return TweenSystem::Get().Find(*this) != nullptr; }

int Tween::CompletedLoops() const {
    // Once the tween has ended this reads 0, not its last count.
    const auto* r = TweenSystem::Get().Find(*this);
    return r ? r->completedLoops : 0;
}

}  // namespace engine
