#include "engine/tween/TweenSystem.h"

#include "engine/tween/TweenModuleState.h"
#include "engine/core/Errors.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Frame times are sums of floats: a loop end missed by rounding would land one frame late.
constexpr double kEndSlack = 1e-5;
// Loop ends one frame runs one by one; a frame that passes more (a very short duration, a long
// frame) skips the ones before in one step. Even, so that a skip keeps a yoyo's direction and a
// per-loop callback that flips something in step.
constexpr int kMostLoopEndsPerFrame = 4;

}  // namespace

TweenSystem& TweenSystem::Get() { return TweenModuleState::Get().tweens; }


Tween TweenSystem::Add(Object* owner, const void* target, TweenRecord::Getter get, TweenRecord::Setter set,
                       const glm::vec3& to, float duration, TweenRecord::AngleMode angleMode) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *slots_[index];
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.alive = true;
    r.hasOwner = owner != nullptr;
    r.owner = owner;
    r.target = target;
    r.get = std::move(get);
    r.set = std::move(set);
    r.to = to;
    r.duration = std::max(0.0f, duration);
    r.angleMode = angleMode;
    running_.push_back({index, generation});
    ++active_;
    return Tween(index, generation);
}

TweenRecord* TweenSystem::Find(const Tween& handle) {
    if (handle.generation_ == 0 || handle.index_ >= slots_.size()) return nullptr;
    TweenRecord& r = *slots_[handle.index_];
    return r.alive && r.generation == handle.generation_ ? &r : nullptr;
}

const TweenRecord* TweenSystem::Find(const Tween& handle) const {
    return const_cast<TweenSystem*>(this)->Find(handle);
}

bool TweenSystem::Start(TweenRecord& r) {
    r.started = true;
    const bool ok = Guarded("Tween start", [&] { r.from = r.get(); });
    if (!ok) return false;
    using Mode = TweenRecord::AngleMode;
    if (r.angleMode == Mode::Add) {
        r.to = r.from + r.to;
    } else if (r.angleMode == Mode::Shortest) {
        // Exactly half a turn keeps its sign: a turn to -180 goes the negative way.
        float d = std::fmod(r.to.x - r.from.x, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        r.to.x = r.from.x + d;
    }
    r.change = r.to - r.from;
    return true;
}

bool TweenSystem::Apply(TweenRecord& r, const glm::vec3& value) {
    return Guarded("Tween", [&] { r.set(value); });
}

glm::vec3 TweenSystem::EndOfLoop(const TweenRecord& r, int loop) {
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) return r.from;
    return r.to;
}

glm::vec3 TweenSystem::ValueAt(const TweenRecord& r, int loop, float progress) {
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = Evaluate(r.ease, backwards ? 1.0f - progress : progress);
    if (e <= 0.0f) return r.from;
    if (e == 1.0f) return r.to;
    return r.from + r.change * e;
}

bool TweenSystem::Step(std::uint32_t index, float dt) {
    TweenRecord* r = slots_[index].get();
    const std::uint32_t generation = r->generation;
    auto stillMine = [&] { return r->alive && r->generation == generation; };

    if (r->hasOwner && !r->owner) {  // target destroyed: end quietly
        Finish(index, false);
        return false;
    }
    r->elapsed += dt;
    if (r->elapsed + kEndSlack < r->delay) return true;
    if (!r->started && !Start(*r)) {
        Finish(index, false);
        return false;
    }

    double t = std::max(0.0, r->elapsed - r->delay);
    const bool forever = r->loops < 0;
    if (r->duration <= 0.0f) {
        // An instant tween is one loop, whatever its loop count says.
        if (!Apply(*r, r->to)) {
            if (stillMine()) Finish(index, false);
            return false;
        }
        if (!stillMine()) return false;
        r->completedLoops = 1;
        if (r->onStepComplete) {
            auto step = r->onStepComplete;
            Guarded("Tween.OnStepComplete", step);
            if (!stillMine()) return false;
        }
        Finish(index, true);
        return false;
    }

    const double duration = r->duration;
    // The rounding slack is a small part of a loop, however short the loop is.
    const double slack = std::min(kEndSlack, duration * 0.01);
    // Constant work per frame whatever the duration: the loop ends beyond the last few are
    // skipped at once (a looping tween forever rewinds its clock instead, so that its count of
    // loops cannot overflow).
    const double reached = std::floor((t + slack) / duration);
    const double last = forever ? reached : std::min(reached, static_cast<double>(r->loops));
    if (const double excess = last - r->completedLoops - kMostLoopEndsPerFrame; excess >= 2.0) {
        const double skip = excess - std::fmod(excess, 2.0);
        if (forever) {
            r->elapsed -= skip * duration;
            t = std::max(0.0, r->elapsed - r->delay);
        } else {
            r->completedLoops += static_cast<int>(skip);
        }
        if (r->loopType == LoopType::Incremental) {
            r->from += r->change * static_cast<float>(skip);
            r->to += r->change * static_cast<float>(skip);
        }
    }
    while ((forever || r->completedLoops < r->loops) &&
           t + slack >= duration * (r->completedLoops + 1)) {
        const int loop = r->completedLoops;
        if (!Apply(*r, EndOfLoop(*r, loop))) {
            if (stillMine()) Finish(index, false);
            return false;
        }
        if (!stillMine()) return false;
        r->completedLoops = loop + 1;
        if (r->loopType == LoopType::Incremental) {
            r->from += r->change;
            r->to += r->change;
        }
        if (r->onStepComplete) {
            auto step = r->onStepComplete;  // a copy: the callback may replace or kill
            Guarded("Tween.OnStepComplete", step);
            if (!stillMine()) return false;
        }
        if (!forever && r->completedLoops == r->loops) {
            Finish(index, true);
            return false;
        }
    }

    const int loop = r->completedLoops;
    const float progress = static_cast<float>(t - duration * loop) * (1.0f / r->duration);
    if (!Apply(*r, ValueAt(*r, loop, std::clamp(progress, 0.0f, 1.0f)))) {
        if (stillMine()) Finish(index, false);
        return false;
    }
    return stillMine();
}

void TweenSystem::Finish(std::uint32_t index, bool complete) {
    TweenRecord& r = *slots_[index];
    std::function<void()> onComplete = complete ? std::move(r.onComplete) : nullptr;
    Free(index);
    if (onComplete) Guarded("Tween.OnComplete", onComplete);
}

void TweenSystem::Free(std::uint32_t index) {
    TweenRecord& r = *slots_[index];
    r.alive = false;
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    // Release captured state now: callbacks may own resources.
    r.get = nullptr;
    r.set = nullptr;
    r.onComplete = nullptr;
    r.onStepComplete = nullptr;
    r.owner = nullptr;
    free_.push_back(index);
    --active_;
}

void TweenSystem::Kill(const Tween& handle, bool complete) {
    TweenRecord* r = Find(handle);
    if (!r) return;
    if (complete && !(r->hasOwner && !r->owner)) {
        const std::uint32_t generation = r->generation;
        bool ok = r->started || Start(*r);
        if (ok) {
            glm::vec3 end;
            if (r->loops < 0 || r->loops <= r->completedLoops) {
                end = EndOfLoop(*r, r->completedLoops);
            } else {
                const int last = r->loops - 1;
                end = r->loopType == LoopType::Incremental
                          ? r->to + r->change * static_cast<float>(last - r->completedLoops)
                          : EndOfLoop(*r, last);
            }
            ok = Apply(*r, end);
        }
        if (!r->alive || r->generation != generation) return;  // the setter killed it
        Finish(handle.index_, ok);
        return;
    }
    Finish(handle.index_, false);
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    std::vector<Tween> matches;
    for (const Entry& e : running_) {
        const TweenRecord& r = *slots_[e.index];
        if (r.alive && r.generation == e.generation && r.target == target) matches.push_back(Tween(e.index, e.generation));
    }
    int killed = 0;
    for (const Tween& t : matches)
        if (Find(t)) {
            Kill(t, complete);
            ++killed;
        }
    return killed;
}

int TweenSystem::CountTarget(const void* target) const {
    if (!target) return 0;
    int count = 0;
    for (const Entry& e : running_) {
        const TweenRecord& r = *slots_[e.index];
        if (r.alive && r.generation == e.generation && r.target == target) ++count;
    }
    return count;
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens created by callbacks during this update first step on the next frame.
    const std::size_t count = running_.size();
    updating_ = true;
    for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
        const Entry e = running_[i];
        const TweenRecord& r = *slots_[e.index];
        if (!r.alive || r.generation != e.generation) continue;
        Step(e.index, r.unscaled ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    std::erase_if(running_, [this](const Entry& e) {
        const TweenRecord& r = *slots_[e.index];
        return !r.alive || r.generation != e.generation;
    });
}

void TweenSystem::Clear() {
    for (const Entry& e : running_) {
        TweenRecord& r = *slots_[e.index];
        if (r.alive && r.generation == e.generation) Free(e.index);
    }
    if (!updating_) running_.clear();  // during an update the dead entries are swept at its end
}

}  // namespace engine
