/*
 * Runs the life cycle of components, objects, scenes and systems on one shared Runtime. Attaching
 * a component may wake it at once and queues it for RunStarts, and the update passes skip it until
 * its Start has been called. Destruction has two stages: MarkDestroyed makes things read as gone
 * and queues them, then FlushDestroyed runs the disable and destroy callbacks and frees the memory
 * through ObjectRegistry. Callbacks can re-enter most of this, so flags are set before calls and
 * queues are moved out before they are walked.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/CoreModuleState.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Runtime& Runtime::Get() { return CoreModuleState::Get().runtime; }

void Runtime::Reset() {
    Runtime& rt = Get();
    rt.routines.Clear();
    rt.components_.clear();
    rt.pendingStart_.clear();
    rt.destroyQueue_.clear();
    rt.later_.clear();
    rt.asyncLoads.clear();
    ObjectRegistry::Get().Clear();
    rt.scenes.clear();
    rt.unloaded.clear();
    rt.persistent.reset();
    rt.active = nullptr;
    rt.building = nullptr;
    rt.sceneRegistry.clear();
    rt.time = TimeState{};
    rt.paused = false;
    rt.focused = true;
    rt.lowMemoryCount = 0;
    // Runs last, so a system's reset sees the scenes, objects and time already cleared.
    for (std::size_t i = 0; i < rt.systems.size(); ++i)
        if (rt.systems[i].reset) rt.systems[i].reset();
}

// Listed before it is activated, so components attached by its Awake come after it in both lists.
void Runtime::OnComponentAttached(Component& c) {
    components_.emplace_back(&c);
    pendingStart_.emplace_back(&c);
    if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Runtime::ActivateComponent(Component& c) {
    if (c.IsDestroyed()) return;
    // The flag goes up before the call, so an activation from within Awake cannot run it twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        ComponentCalls::Awake(c);
        // Awake may have destroyed its own component.
        if (c.IsDestroyed()) return;
    }
    // Read after Awake, which may have disabled the component, deactivated its object or already
    // caused OnEnable.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy()) {
        c.enableCalled_ = true;
        ComponentCalls::Enable(c);
    }
}

// Routines stop even when no OnDisable is due.
void Runtime::DeactivateComponent(Component& c) {
    CallDisable(c);
    routines.StopAll(c);
}

void Runtime::CallDisable(Component& c) {
    if (!c.enableCalled_) return;
    // Cleared first, so a nested call does nothing and a later activation can call OnEnable again.
    c.enableCalled_ = false;
    ComponentCalls::Disable(c);
}

void Runtime::CallDestroy(Component& c) {
    // A component that never woke hears no OnDestroy.
    if (!c.awoken_ || c.torn_down_) return;
    c.torn_down_ = true;
    ComponentCalls::Destroy(c);
}

// Marks the whole subtree at once but queues only its top, because TearDown and FreeHierarchy walk
// down from there. Children already destroyed have their own place in the queue.
void Runtime::MarkDestroyed(GameObject& go) {
    if (go.IsDestroyed()) return;
    auto mark = [this](auto& self, GameObject& g) -> void {
        ObjectRegistry::Get().MarkDestroyed(g.HandleIndex());
        // Taken out first, so a disposal that reaches this object's list does not alter the one
        // being cleared.
        std::vector<Subscription> ending = std::move(g.subscriptions_);
        g.subscriptions_.clear();
        ending.clear();  // disposes them
        for (Component* c : g.components_) {
            if (c->IsDestroyed()) continue;
            ObjectRegistry::Get().MarkDestroyed(c->HandleIndex());
            routines.StopAll(*c);
        }
        for (Transform* child : g.transform().children())
            if (!child->gameObject().IsDestroyed()) self(self, child->gameObject());
    };
    // Keep a handle that can still reach the object after it reads as destroyed.
    destroyQueue_.emplace_back(&go);
    mark(mark, go);
}

// The component stays in its object's list, with its callbacks still to run, until FlushDestroyed.
void Runtime::MarkDestroyed(Component& c) {
    if (c.IsDestroyed()) return;
    destroyQueue_.emplace_back(&c);
    ObjectRegistry::Get().MarkDestroyed(c.HandleIndex());
    routines.StopAll(c);
}

// Counts in game time: a delay of 2.5 asked for at time 10 falls due at 12.5.
void Runtime::DestroyLater(GameObject& go, double delay) { later_.push_back({Ref<GameObject>(&go), time.time + delay}); }

void Runtime::TearDown(GameObject& go) {
    // Every component of an object is disabled before the first of them hears OnDestroy.
    for (Component* c : go.components_) CallDisable(*c);
    for (Component* c : go.components_) CallDestroy(*c);
    // A copy, so callbacks that change the hierarchy do not upset the walk. An object's own
    // callbacks come before its children's.
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) TearDown(child->gameObject());
}

// Must precede FreeHierarchy, or the parent or scene would keep a pointer to freed memory.
void Runtime::DetachFromParentOrScene(GameObject& go) {
    if (Transform* parent = go.transform().parent()) {
        parent->DetachChild(&go.transform());
        go.transform().parent_ = nullptr;
    } else if (go.scene_) {
        std::erase(go.scene_->roots_, &go);
    }
}

// Frees from the leaves up, taking each list out before the objects it belongs to go.
void Runtime::FreeHierarchy(GameObject& go) {
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) FreeHierarchy(child->gameObject());
    std::vector<Component*> comps = std::move(go.components_);
    for (Component* c : comps) ObjectRegistry::Get().Free(c->HandleIndex());
    ObjectRegistry::Get().Free(go.HandleIndex());
}

void Runtime::FlushDestroyed() {
    // The index moves on only past entries that stay, since erasing shifts the next one into
    // place.
    for (std::size_t i = 0; i < later_.size();) {
        if (!later_[i].object) {
            later_.erase(later_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (later_[i].due <= time.time + 1e-9) {
            // The 1e-9 slack lets an object due at 1.0 go when summed frame times reach only
            // 0.9999999995. Its entry is erased before marking, because disposals may call
            // DestroyLater and grow the list.
            GameObject* go = later_[i].object.Get();
            later_.erase(later_.begin() + static_cast<std::ptrdiff_t>(i));
            MarkDestroyed(*go);
        } else {
            ++i;
        }
    }
    bool freed = false;
    // OnDestroy may destroy more objects; run until nothing is left.
    while (!destroyQueue_.empty()) {
        // Callbacks add to the emptied member queue, which the outer loop picks up next.
        std::vector<Ref<Object>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : queue) {
            Object* object = ref.GetEvenIfDestroyed();
            if (!object) continue;  // went with its parent
            freed = true;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                TearDown(*go);
                DetachFromParentOrScene(*go);
                FreeHierarchy(*go);
            } else {
                // Only the two MarkDestroyed overloads fill the queue, so what is not a GameObject
                // is a Component.
                auto* c = static_cast<Component*>(object);
                CallDisable(*c);
                CallDestroy(*c);
                std::erase(c->gameObject().components_, c);
                ObjectRegistry::Get().Free(c->HandleIndex());
            }
        }
    }
    if (freed) {
        std::erase_if(components_, [](const Ref<Component>& r) { return !r.GetEvenIfDestroyed(); });
        std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r.GetEvenIfDestroyed(); });
    }
    // A scene must outlive its roots, as detaching them edits its list.
    std::erase_if(unloaded, [](const std::unique_ptr<Scene>& s) { return s->roots_.empty(); });
}

// Gives each waiting component its Start once it is awake, active and enabled. If A is inactive
// and B's Start attaches C, the next batch is A, then C.
void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> batch = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Ref<Component>> waiting;
    for (const auto& ref : batch) {
        Component* c = ref.Get();
        // Destroyed or already started components drop out of the queue here.
        if (!c || c->started_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            ComponentCalls::Start(*c);
        } else {
            waiting.push_back(ref);
        }
    }
    // Components added during these Starts wait for the next frame, after the ones still waiting.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void Runtime::RunFixedUpdate() {
    ForEachLiveComponent([](Component& c) {
        // Tested just before each call, so a component disabled earlier in the pass is skipped.
        if (c.started_ && c.isActiveAndEnabled()) ComponentCalls::FixedUpdate(c);
    });
}

void Runtime::RunUpdate() {
    ForEachLiveComponent([](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) ComponentCalls::Update(c);
    });
}

void Runtime::RunLateUpdate() {
    ForEachLiveComponent([](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) ComponentCalls::LateUpdate(c);
    });
}

Scene& Runtime::SceneForNewObject() {
    // The scene being built wins, so a builder's objects land in it even when another scene is
    // active.
    if (building) return *building;
    if (active) return *active;
    // Uses new because the constructor is private to Scene's friends, which make_unique is not.
    scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled", nextSceneHandle++)));
    active = scenes.back().get();
    return *active;
}

Scene& Runtime::EnsurePersistent() {
    // Kept out of `scenes`, so a Single load does not unload it.
    if (!persistent) persistent.reset(new Scene("DontDestroyOnLoad", nextSceneHandle++));
    return *persistent;
}

void Runtime::RunSystems(LoopPhase phase) {
    ++runningSystems;
    // Systems added by a running system wait until the phase is over; removed ones keep their
    // slot (without a tick) until then, so the walk stays sound.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i].phase == phase && systems[i].tick) systems[i].tick();
    // A nested phase leaves the list alone; the outermost one tidies it.
    if (--runningSystems > 0) return;
    std::erase_if(systems, [](const System& s) { return !s.tick; });
    if (addedWhileRunning.empty()) return;
    for (auto& added : addedWhileRunning) systems.push_back(std::move(added));
    addedWhileRunning.clear();
    // Stable, so systems of equal phase and order run in the order they were added.
    std::stable_sort(systems.begin(), systems.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
}

void Runtime::AddSystem(System system) {
    if (runningSystems > 0) {
        addedWhileRunning.push_back(std::move(system));
        return;
    }
    systems.push_back(std::move(system));
    std::stable_sort(systems.begin(), systems.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
}

void Runtime::RemoveSystem(int id) {
    std::erase_if(addedWhileRunning, [id](const System& s) { return s.id == id; });
    for (auto& s : systems) {
        if (s.id != id) continue;
        if (runningSystems > 0) {
            s.tick = nullptr;
            // Keeps Reset from calling it while the slot remains.
            s.reset = nullptr;
        }
    }
    if (runningSystems == 0) std::erase_if(systems, [id](const System& s) { return s.id == id; });
}

}  // namespace engine
