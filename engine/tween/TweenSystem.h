#pragma once
// The pool of running tweens, advanced once per frame in the Tweens phase of the player loop.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// One tween's state. Values travel as vec3 whatever the tweened type (float uses x, vec2 x and y).
struct TweenRecord {
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    std::uint32_t generation = 1;
    bool alive = false;

    Ref<Object> owner;             // the tween dies with it (when hasOwner)
    bool hasOwner = false;
    const void* target = nullptr;  // identity for kill-by-target
    Getter get;
    Setter set;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 change{0.0f};
    // Angles (degrees, in x): how the end is derived from the start read on the first step.
    enum class AngleMode { None, Shortest, Beyond360, Add } angleMode = AngleMode::None;
    bool started = false;

    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0;  // time since creation, delay included
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    int completedLoops = 0;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
};

class TweenSystem {
public:
    static TweenSystem& Get();

    // owner may be null: the tween then lives until it ends or is killed.
    Tween Add(Object* owner, const void* target, TweenRecord::Getter get, TweenRecord::Setter set,
              const glm::vec3& to, float duration,
              TweenRecord::AngleMode angleMode = TweenRecord::AngleMode::None);
    TweenRecord* Find(const Tween& handle);
    const TweenRecord* Find(const Tween& handle) const;
    void Kill(const Tween& handle, bool complete);
    int KillTarget(const void* target, bool complete);
    int ActiveCount() const { return active_; }
    int CountTarget(const void* target) const;

    // Advances every tween by this frame's time.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();

private:
    friend struct TweenModuleState;
    TweenSystem() = default;
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    bool Start(TweenRecord& r);                    // false when the getter threw
    bool Apply(TweenRecord& r, const glm::vec3& value);  // false when the setter threw
    // Steps one tween; returns false once it has ended.
    bool Step(std::uint32_t index, float dt);
    // Ends a live tween; with complete, its OnComplete runs after it was freed.
    void Finish(std::uint32_t index, bool complete);
    void Free(std::uint32_t index);
    static glm::vec3 EndOfLoop(const TweenRecord& r, int loop);
    static glm::vec3 ValueAt(const TweenRecord& r, int loop, float progress);

    std::vector<std::unique_ptr<TweenRecord>> slots_;  // records keep their address while callbacks add tweens
    std::vector<std::uint32_t> free_;
    std::vector<Entry> running_;  // live tweens in creation order; dead entries are swept each frame
    int active_ = 0;
    bool updating_ = false;
};

}  // namespace engine
