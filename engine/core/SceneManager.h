#pragma once
// Scenes registered by name, loaded at once or in the background, and the persistent scene.
#include "engine/core/Observable.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of a background scene load. Loading stops at 0.9 while activation is held; the scene
// is activated at the end of the first frame that finds it loaded and activation allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int framesLoaded_ = 0;
    int framesNeeded_ = 1;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a scene; the builder creates its objects. A background load takes loadFrames frames
    // before it can be activated (so that progress can be shown).
    static void RegisterScene(std::string name, Builder build, int loadFrames = 3);
    static bool IsRegistered(std::string_view name);

    // Loads at once: in Single mode every loaded scene but the persistent one is unloaded first
    // (its objects read as absent at once and are destroyed at the end of the frame).
    static Scene& LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(std::string_view name);

    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, not counting the persistent one.
    static std::vector<Scene*> LoadedScenes();
    static Scene& PersistentScene();
    // Names of scenes as they finish loading.
    static Observable<std::string> SceneLoaded();

    // Whether a background load is still to be activated.
    static bool LoadPending();
    // Advances background loads; called by the player loop at the end of each frame.
    static void ProcessAsyncLoads();

private:
    static void Unload(Scene& scene);
};

}  // namespace engine
