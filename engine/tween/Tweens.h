#pragma once
// Creates tweens: generic ones over a getter/setter bound to an engine object, and Transform
// shortcuts. Tweens advance on game time in the Tweens phase of the frame (after routines, before
// LateUpdate); a tween whose target object is destroyed ends quietly on its next step.
//
// Every function returns a Tween handle to chain settings on:
//     Tweens::Scale(button.transform(), 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetDelay(5);
//
// Other modules build their tweens on the generic forms; each is one line, for example
//     // anchored position of a RectTransform (a Component)
//     Tweens::Vec2(rect, [rect] { return rect->anchoredPosition(); },
//                  [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, to, 0.25f);
//     // value of a Slider
//     Tweens::Float(slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to, 1.0f);
// The getter and setter run only while the target is alive, so capturing its raw pointer is safe.
// The target is also the identity that Kill(target) matches. The start value is read when the
// tween starts (after its delay); the end value is fixed when the tween is created.
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class Object;
class Transform;

// How a rotation reaches its end angle (degrees about z).
enum class RotateMode {
    Shortest,   // the shorter way round; exactly half a turn keeps the sign it was given
    Beyond360,  // the literal difference: 0 -> 720 spins twice
    Add,        // by the given amount from wherever it starts
};

class Tweens {
public:
    // Generic tweens. target may be null: such a tween lives until it ends or is killed.
    static Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
    static Tween Vec2(Object* target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                      glm::vec2 to, float duration);
    static Tween Vec3(Object* target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                      const glm::vec3& to, float duration);
    // An angle in degrees, reaching its end as the mode says.
    static Tween Angle(Object* target, std::function<float()> get, std::function<void(float)> set, float toDegrees,
                       float duration, RotateMode mode = RotateMode::Shortest);

    // Transform shortcuts; the transform's GameObject is the lifetime owner, the transform the
    // identity for Kill(transform).
    static Tween Scale(Transform& t, const glm::vec3& to, float duration);  // local scale
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween Move(Transform& t, const glm::vec3& to, float duration);  // world position
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween Rotate(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);  // world z
    static Tween LocalRotate(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);

    // Kills every tween of a target; returns how many. With complete each jumps to its end first.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll();
    // Running tweens (created, not yet ended), of every target or of one.
    static int ActiveCount();
    static int ActiveCount(const Transform& target);
    static int ActiveCount(const Object* target);
};

}  // namespace engine
