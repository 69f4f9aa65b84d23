#pragma once
// What the app hooks up before its first scene: a low-memory notice that lets go of unused assets.
namespace game {

class ApplicationStart {
public:
    // Once per boot, before the first scene loads; a second call replaces the first hook.
    static void OnStartBeforeSceneLoad();
    static void OnLowMemory();
    // Unhooks it (the root's teardown).
    static void Stop();
};

}  // namespace game
