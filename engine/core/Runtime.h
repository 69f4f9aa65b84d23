#pragma once
// The engine's shared state: live components, deferred destroys, scenes, time, routines, systems.
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
enum class LoopPhase;

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double fixedAccumulator = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool gameTimeHeld = false;
};

class Runtime {
public:
    static Runtime& Get();
    // Core's part of ResetEngine (engine/modules/EngineReset.h), which callers use: frees every
    // object, scene, routine and subscription-owning object without callbacks, and resets time.
    // Systems stay, their reset runs.
    static void Reset();

    TimeState time;
    RoutineScheduler routines;

    // Lifecycle.
    void OnComponentAttached(Component& c);
    void MarkDestroyed(GameObject& go);
    void MarkDestroyed(Component& c);
    void DestroyLater(GameObject& go, double delay);
    void FlushDestroyed();
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ActivateComponent(Component& c);    // Awake if needed, then OnEnable when enabled
    void DeactivateComponent(Component& c);  // OnDisable when enabled, stops routines
    // The two ends of a component's life, written once and each run at most once: OnDisable when
    // its OnEnable ran, OnDestroy when its Awake ran.
    void CallDisable(Component& c);
    void CallDestroy(Component& c);
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn) {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = components_[i].Get()) fn(*c);
    }

    // Scenes.
    struct SceneEntry {
        SceneManager::Builder build;
        int loadFrames = 3;
    };
    std::map<std::string, SceneEntry, std::less<>> sceneRegistry;
    std::vector<std::unique_ptr<Scene>> scenes;    // loaded, in load order (persistent excluded)
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept until their objects are freed
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
    Subject<std::string> sceneLoaded{"SceneManager.SceneLoaded"};
    int nextSceneHandle = 1;
    Scene& SceneForNewObject();
    Scene& EnsurePersistent();

    // Engine systems.
    struct System {
        int id;
        LoopPhase phase;
        int order;
        std::function<void()> tick;
        std::function<void()> reset;
    };
    std::vector<System> systems;
    std::vector<System> addedWhileRunning;  // joins `systems` when the running phase ends
    int runningSystems = 0;
    int nextSystemId = 1;
    void RunSystems(LoopPhase phase);
    void AddSystem(System system);
    void RemoveSystem(int id);

    // Application state.
    bool paused = false;
    bool focused = true;
    int lowMemoryCount = 0;
    Subject<bool> pauseChanged{"Application.PauseChanged"};
    Subject<bool> focusChanged{"Application.FocusChanged"};
    Subject<int> lowMemory{"Application.LowMemory"};

private:
    void TearDown(GameObject& go);
    void FreeHierarchy(GameObject& go);
    void DetachFromParentOrScene(GameObject& go);

    std::vector<Ref<Component>> components_;     // creation order
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct LaterDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<LaterDestroy> later_;
};

}  // namespace engine
