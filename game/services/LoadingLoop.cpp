#include "game/services/LoadingLoop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/services/LoadingProgress.h"
#include "sdk/ads/AdsConfig.h"

#include <memory>

namespace game {

engine::Coroutine RunLoading(LoadingLoop& loop) {
    co_await engine::WaitForSeconds(LoadingProgress::FIRST_WAIT);
    loop.clearBar();
    loop.progress = 0.0f;
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(loop.scene);
    load->allowSceneActivation = false;
    if (sdk::HasFlag(sdk::AdsConfig::EnabledTypeAds, sdk::TypeAds::AppOpen)) {
        const float total = sdk::AdsConfig::CONST_TIME_WAIT_FOR_SHOW_FIRST_AOA;
        for (float t = total;;) {
            t -= engine::Time::deltaTime();
            if (t < 0.0f) {
                if (loop.waitOver) loop.waitOver();
                break;
            }
            loop.progress = LoadingProgress::Wait(t, total);
            loop.show(loop.progress);
            co_await engine::NextFrame{};
        }
    }
    for (;;) {
        if (load->isDone()) co_return;
        loop.progress = LoadingProgress::Follow(loop.progress, load->progress(), engine::Time::deltaTime());
        loop.show(loop.progress);
        if (loop.progress >= LoadingProgress::ACTIVATION) {
            loop.letIn();
            load->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
