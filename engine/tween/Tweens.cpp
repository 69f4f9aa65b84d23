/*
 * Builds tweens for plain values and for transforms by wrapping a getter and a setter as vec3
 * functions and handing them to TweenSystem::Add. Nothing is read or written at creation: the
 * getter runs once, when the delay has passed, and the setter runs on the steps after that. A
 * tween therefore starts from whatever value the object has at that moment. The target pointer
 * stored with each tween is what the kill and count functions compare.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using Mode = TweenRecord::AngleMode;

// The mode decides how the end is derived from the start. From 350 to 10 degrees, Shortest turns
// +20 and ends at 370, Beyond360 turns back 340 to exactly 10, and Add turns +10 and ends at 360.
Mode ToAngleMode(RotateMode mode) {
    switch (mode) {
        case RotateMode::Shortest: return Mode::Shortest;
        case RotateMode::Beyond360: return Mode::Beyond360;
        case RotateMode::Add: return Mode::Add;
    }
    return Mode::Shortest;
}

// Templated so that the shortcuts' lambdas are wrapped once, not twice, on the per-frame path.
template <class Get, class Set>
Tween AddFloat(Object* owner, const void* target, Get get, Set set, float to, float duration, Mode mode = Mode::None) {
    // The float travels in x, with y and z held at 0. Angles depend on this, because the Shortest
    // calculation in TweenSystem::Start looks at x alone.
    return TweenSystem::Get().Add(
        owner, target, [get = std::move(get)] { return glm::vec3(get(), 0.0f, 0.0f); },
        [set = std::move(set)](const glm::vec3& v) { set(v.x); }, glm::vec3(to, 0.0f, 0.0f), duration, mode);
}

}  // namespace

Tween Tweens::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    // The object is both owner and kill key. With a null target the tween has no owner to end it
    // and can't be found by target, so only its handle or KillAll can stop it early.
    return AddFloat(target, target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::Vec2(Object* target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                   float duration) {
    return TweenSystem::Get().Add(
        target, target, [get = std::move(get)] { return glm::vec3(get(), 0.0f); },
        [set = std::move(set)](const glm::vec3& v) { set(glm::vec2(v)); }, glm::vec3(to, 0.0f), duration);
}

Tween Tweens::Vec3(Object* target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                   const glm::vec3& to, float duration) {
    // These function types already match the record's Getter and Setter, so no wrapping lambda is
    // needed.
    return TweenSystem::Get().Add(target, target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::Angle(Object* target, std::function<float()> get, std::function<void(float)> set, float toDegrees,
                    float duration, RotateMode mode) {
    return AddFloat(target, target, std::move(get), std::move(set), toDegrees, duration, ToAngleMode(mode));
}

// The transform lives inside its GameObject, and setters run only while that object is alive.
Tween Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    // The lambdas capture this pointer by value, not the reference parameter. The game object is
    // passed as owner, which keeps the pointer from being used after the object is destroyed,
    // while the transform's address is the key for Kill(Transform&).
    Transform* tr = &t;
    return TweenSystem::Get().Add(
        &t.gameObject(), tr, [tr] { return tr->localScale(); }, [tr](const glm::vec3& v) { tr->SetLocalScale(v); },
        to, duration);
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) { return Scale(t, glm::vec3(uniform), duration); }

Tween Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
    Transform* tr = &t;
    return TweenSystem::Get().Add(
        &t.gameObject(), tr, [tr] { return tr->position(); }, [tr](const glm::vec3& v) { tr->SetPosition(v); }, to,
        duration);
}

Tween Tweens::MoveX(Transform& t, float to, float duration) {
    Transform* tr = &t;
    return AddFloat(
        &t.gameObject(), tr, [tr] { return tr->position().x; },
        [tr](float x) {
            // The position is read afresh on each step and only x is replaced, so a MoveY tween or
            // other code can change the remaining axes at the same time.
            glm::vec3 p = tr->position();
            p.x = x;
            tr->SetPosition(p);
        },
        to, duration);
}

Tween Tweens::MoveY(Transform& t, float to, float duration) {
    Transform* tr = &t;
    return AddFloat(
        &t.gameObject(), tr, [tr] { return tr->position().y; },
        [tr](float y) {
            glm::vec3 p = tr->position();
            p.y = y;
            tr->SetPosition(p);
        },
        to, duration);
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, float duration) {
    Transform* tr = &t;
    return TweenSystem::Get().Add(
        &t.gameObject(), tr, [tr] { return tr->localPosition(); },
        [tr](const glm::vec3& v) { tr->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
    Transform* tr = &t;
    return AddFloat(
        &t.gameObject(), tr, [tr] { return tr->localPosition().y; },
        [tr](float y) {
            // Works like MoveY but in local space, so x and z keep whatever local values they have
            // at this step.
            glm::vec3 p = tr->localPosition();
            p.y = y;
            tr->SetLocalPosition(p);
        },
        to, duration);
}

Tween Tweens::Rotate(Transform& t, float toDegrees, float duration, RotateMode mode) {
    Transform* tr = &t;
    // The setter can receive angles outside 0 to 360, since the end is start plus turn and isn't
    // wrapped.
    return AddFloat(
        &t.gameObject(), tr, [tr] { return tr->angle(); }, [tr](float a) { tr->SetAngle(a); }, toDegrees, duration,
        ToAngleMode(mode));
}

Tween Tweens::LocalRotate(Transform& t, float toDegrees, float duration, RotateMode mode) {
    Transform* tr = &t;
    return AddFloat(
        &t.gameObject(), tr, [tr] { return tr->localAngle(); }, [tr](float a) { tr->SetLocalAngle(a); }, toDegrees,
        duration, ToAngleMode(mode));
}

// Returns how many tweens this call ended. With complete, each is first moved to its final value
// and its OnComplete runs.
int Tweens::Kill(const Transform& target, bool complete) { return TweenSystem::Get().KillTarget(&target, complete); }

int Tweens::Kill(const Object* target, bool complete) { return TweenSystem::Get().KillTarget(target, complete); }

int Tweens::KillAll() {
    // Read before Clear, which brings the count down to 0. Clear frees records directly, so no
    // OnComplete runs and values stay where they are.
    const int n = TweenSystem::Get().ActiveCount();
    TweenSystem::Get().Clear();
    return n;
}

int Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }
int Tweens::ActiveCount(const Transform& target) { return TweenSystem::Get().CountTarget(&target); }
int Tweens::ActiveCount(const Object* target) { return TweenSystem::Get().CountTarget(target); }

}  // namespace engine
