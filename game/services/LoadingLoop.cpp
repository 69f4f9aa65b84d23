/*
 * Starts the scene load first and only then runs the timed wait, so the load can use that time
 * while allowSceneActivation holds the scene back. The progress member carries the bar from the
 * wait into the follow, and the owner acts through the callbacks.
 */
#include "game/services/LoadingLoop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/services/LoadingProgress.h"
#include "sdk/ads/AdsConfig.h"

#include <memory>

namespace game {

engine::Coroutine LoadingLoop::Run() {
    co_await engine::WaitForSeconds(LoadingProgress::FIRST_WAIT);
    clearBar();
    progress = 0.0f;
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene);
    load->allowSceneActivation = false;
    if (sdk::HasFlag(sdk::AdsConfig::EnabledTypeAds, sdk::TypeAds::AppOpen)) {
        const float total = sdk::AdsConfig::CONST_TIME_WAIT_FOR_SHOW_FIRST_AOA;
        for (float t = total;;) {
            t -= engine::Time::deltaTime();
            if (t < 0.0f) {
                if (waitOver) waitOver();
                break;
            }
            progress = LoadingProgress::Wait(t, total);
            show(progress);
            co_await engine::NextFrame{};
        }
    }
    for (;;) {
        if (load->isDone()) co_return;
        progress = LoadingProgress::Follow(progress, load->progress(), engine::Time::deltaTime());
        show(progress);
        if (progress >= LoadingProgress::ACTIVATION) {
            // Repeats each frame while the bar is at 0.9 or above and the load is not done, so
            // letIn must bear repeated calls.
            letIn();
            load->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
