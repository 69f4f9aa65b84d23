/*
 * Loads and unloads registered scenes using the lists held by Runtime. Both kinds of load end in
 * LoadScene, which makes the scene, points Runtime::building at it while the builder runs, then
 * announces it. A background load is only a frame counter until ProcessAsyncLoads activates it.
 * Unloaded scenes are parked until their objects are freed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

Runtime::SceneEntry& Entry(std::string_view name) {
    Runtime& rt = Runtime::Get();
    auto it = rt.sceneRegistry.find(name);
    if (it == rt.sceneRegistry.end())
        throw ContentError(fmt::format("scene '{}' is not registered", name));
    // Map entries keep their address, so the reference survives other registrations.
    return it->second;
}

}  // namespace

void SceneManager::Unload(Scene& scene) {
    Runtime& rt = Runtime::Get();
    for (GameObject* root : scene.GetRootGameObjects()) Destroy(root);
    auto it = std::find_if(rt.scenes.begin(), rt.scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == rt.scenes.end()) return;
    (*it)->loaded_ = false;
    // Only the owning pointer moves; the Scene stays where it is, as its dying objects still refer
    // to it.
    rt.unloaded.push_back(std::move(*it));
    rt.scenes.erase(it);
    // The oldest scene still loaded takes over.
    if (rt.active == &scene) rt.active = rt.scenes.empty() ? nullptr : rt.scenes.front().get();
}

void SceneManager::RegisterScene(std::string name, Builder build, int loadFrames) {
    // Registering a name again replaces its entry. At least one frame is needed for a background
    // load to pass the step that sets 0.9.
    Runtime::Get().sceneRegistry[std::move(name)] = {std::move(build), std::max(1, loadFrames)};
}

bool SceneManager::IsRegistered(std::string_view name) {
    auto& reg = Runtime::Get().sceneRegistry;
    return reg.find(name) != reg.end();
}

Scene& SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime& rt = Runtime::Get();
    // Looked up before anything is unloaded, so an unknown name throws and leaves the loaded
    // scenes as they were.
    Runtime::SceneEntry& entry = Entry(name);
    if (mode == LoadSceneMode::Single) {
        while (!rt.scenes.empty()) Unload(*rt.scenes.back());
    }
    rt.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::string(name), rt.nextSceneHandle++)));
    Scene& scene = *rt.scenes.back();
    if (mode == LoadSceneMode::Single || !rt.active) rt.active = &scene;
    // A builder may load another scene, so the previous value is put back afterwards, also on a
    // throw; otherwise later objects would join the wrong scene.
    Scene* outer = rt.building;
    rt.building = &scene;
    try {
        if (entry.build) entry.build(scene);
    } catch (...) {
        rt.building = outer;
        throw;
    }
    rt.building = outer;
    rt.sceneLoaded.OnNext(scene.name());
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // An unknown name throws here, not at activation.
    Runtime::SceneEntry& entry = Entry(name);
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    op->mode_ = mode;
    op->framesNeeded_ = entry.loadFrames;
    Runtime::Get().asyncLoads.push_back(op);
    return op;
}

bool SceneManager::LoadPending() { return !Runtime::Get().asyncLoads.empty(); }

void SceneManager::ProcessAsyncLoads() {
    Runtime& rt = Runtime::Get();
    if (rt.asyncLoads.empty()) return;
    // One load activates per frame, in request order, as the well-known engines do.
    std::vector<std::shared_ptr<AsyncOperation>> ops = rt.asyncLoads;
    bool activated = false;
    for (auto& op : ops) {
        // With three frames needed, progress reads 0.3, 0.6, then 0.9.
        if (op->framesLoaded_ < op->framesNeeded_) {
            ++op->framesLoaded_;
            // Exactly 0.9 once loaded, so that a caller's `progress >= 0.9` test holds.
            op->progress_ = op->framesLoaded_ == op->framesNeeded_
                                ? 0.9f
                                : 0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(op->framesNeeded_);
        }
        // Loads that must wait still count their frames above, and a held one does not block those
        // behind it.
        if (activated || op->framesLoaded_ < op->framesNeeded_ || !op->allowSceneActivation) continue;
        activated = true;
        Guarded(fmt::format("activating scene '{}'", op->scene_), [&] { LoadScene(op->scene_, op->mode_); });
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    // Erases by flag instead of writing `ops` back, which would lose loads requested during
    // activation.
    std::erase_if(rt.asyncLoads, [](auto& op) { return op->done_; });
}

void SceneManager::UnloadScene(std::string_view name) {
    Runtime& rt = Runtime::Get();
    for (auto& s : rt.scenes) {
        if (s->name() == name) {
            // Unload erases from the list being walked, so the loop must end here.
            Unload(*s);
            return;
        }
    }
}

// Creates an untitled scene when none is loaded, and returns the one being built during a load.
Scene& SceneManager::GetActiveScene() { return Runtime::Get().SceneForNewObject(); }

void SceneManager::SetActiveScene(Scene& scene) {
    if (scene.isLoaded()) Runtime::Get().active = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Runtime::Get().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : Runtime::Get().scenes) out.push_back(s.get());
    return out;
}

Scene& SceneManager::PersistentScene() { return Runtime::Get().EnsurePersistent(); }

Observable<std::string> SceneManager::SceneLoaded() { return Observable<std::string>::From(Runtime::Get().sceneLoaded); }

}  // namespace engine
