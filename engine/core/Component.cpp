/*
 * Forwards a component's requests to the shared Runtime and wraps the engine's calls into its
 * callbacks. SetEnabled passes a change on to the runtime, coroutines and delayed calls go to its
 * routine scheduler, and the ComponentCalls functions run each callback through one guard. Methods
 * that read the object pointer do not test it, so a component must be attached to its GameObject
 * first.
 */
#include "engine/core/Component.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

// Calls one callback; an escaping exception becomes an error line naming the object and type.
template <class Fn>
void Call(Component& c, const char* callback, Fn&& fn) noexcept {
    // The label is built only after a throw, so a callback that succeeds formats nothing. Call is
    // noexcept, so an exception from fn that was not caught here would end the process.
    try {
        fn();
    } catch (...) {
        ReportException(fmt::format("{} of {} on '{}'", callback, TypeName(typeid(c)), c.gameObject().Path()),
                        std::current_exception());
    }
}

}  // namespace

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the runtime is called, so code run from there that reads enabled() sees the
    // new value.
    enabled_ = enabled;
    // On an inactive or destroyed object only the flag changes; no callback is requested here.
    if (IsDestroyed() || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        Runtime::Get().ActivateComponent(*this);
    } else {
        Runtime::Get().CallDisable(*this);
    }
}

RoutineId Component::StartCoroutine(Coroutine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still get past this
    // check. On refusal the body never runs: a Coroutine starts suspended and its frame is
    // destroyed with the parameter.
    if (IsDestroyed() || !gameObject_->activeInHierarchy()) {
        Debug::LogError(fmt::format("a routine could not be started on '{}': the object is inactive or destroyed",
                                    gameObject_->Path()));
        return 0;
    }
    return Runtime::Get().routines.Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Runtime::Get().routines.Stop(id); }
void Component::StopAllCoroutines() { Runtime::Get().routines.StopAll(*this); }

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    // The one-shot forms pass -1.0 in the place where InvokeRepeating passes its rate.
    Runtime::Get().routines.Invoke(*this, {}, std::move(fn), delaySeconds, -1.0);
}
void Component::Invoke(std::string name, std::function<void()> fn, float delaySeconds) {
    Runtime::Get().routines.Invoke(*this, std::move(name), std::move(fn), delaySeconds, -1.0);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delaySeconds, float rateSeconds) {
    Runtime::Get().routines.Invoke(*this, std::move(name), std::move(fn), delaySeconds, rateSeconds);
}
void Component::CancelInvoke(std::string_view name) { Runtime::Get().routines.CancelInvoke(*this, name); }
void Component::CancelInvoke() { Runtime::Get().routines.CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return Runtime::Get().routines.IsInvoking(*this, name); }

// The lambda is formed here because ComponentCalls is a friend of Component and may call the
// protected callback; Call has no such access.
void ComponentCalls::Awake(Component& c) { Call(c, "Awake", [&] { c.Awake(); }); }
void ComponentCalls::Enable(Component& c) { Call(c, "OnEnable", [&] { c.OnEnable(); }); }
void ComponentCalls::Disable(Component& c) { Call(c, "OnDisable", [&] { c.OnDisable(); }); }
void ComponentCalls::Start(Component& c) { Call(c, "Start", [&] { c.Start(); }); }
void ComponentCalls::FixedUpdate(Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); }
void ComponentCalls::Update(Component& c) { Call(c, "Update", [&] { c.Update(); }); }
void ComponentCalls::LateUpdate(Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); }
void ComponentCalls::Destroy(Component& c) { Call(c, "OnDestroy", [&] { c.OnDestroy(); }); }
void ComponentCalls::CollisionEnter(Component& c, const Collision2D& collision) {
    // The reference capture stays valid because Call runs the lambda before it returns.
    Call(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(collision); });
}
void ComponentCalls::CollisionExit(Component& c, const Collision2D& collision) {
    Call(c, "OnCollisionExit2D", [&] { c.OnCollisionExit2D(collision); });
}
void ComponentCalls::TriggerEnter(Component& c, Collider2D& other) {
    Call(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
}
void ComponentCalls::TriggerExit(Component& c, Collider2D& other) {
    Call(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
}
void ComponentCalls::ApplicationPause(Component& c, bool paused) {
    Call(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}
void ComponentCalls::ApplicationFocus(Component& c, bool focused) {
    Call(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
}

}  // namespace engine
