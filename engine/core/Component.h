#pragma once
// Base of every behaviour attached to a GameObject, with the engine's lifecycle callbacks.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;
class FieldVisitor;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

    // Enabled flag of the component itself; OnEnable/OnDisable follow it while the object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed routines. The first step runs inside StartCoroutine.
    RoutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls on a later frame (game time). Named ones can be cancelled or queried by name.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void Invoke(std::string name, std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> fn, float delaySeconds, float rateSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Names every authored field once (see engine/core/FieldVisitor.h); none by default.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    Component() = default;

    // Lifecycle, in the order the engine calls it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics messages, delivered after the step to the components of both objects.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Application notices.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend struct ComponentCalls;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool torn_down_ = false;
};

// The engine's entry points into component callbacks, each behind the exception guard.
struct ComponentCalls {
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Start(Component& c);
    static void FixedUpdate(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void Destroy(Component& c);
    static void CollisionEnter(Component& c, const Collision2D& collision);
    static void CollisionExit(Component& c, const Collision2D& collision);
    static void TriggerEnter(Component& c, Collider2D& other);
    static void TriggerExit(Component& c, Collider2D& other);
    static void ApplicationPause(Component& c, bool paused);
    static void ApplicationFocus(Component& c, bool focused);
};

}  // namespace engine
