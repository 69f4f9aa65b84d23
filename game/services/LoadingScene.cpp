#include "game/services/LoadingScene.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/FirebaseService.h"
#include "game/services/LoadingProgress.h"
#include "sdk/ads/AdsConfig.h"

namespace game {

void LoadingScene::VisitFields(engine::FieldVisitor& v) {
    v.Field("loadingProcessText", loadingProcessText);
    v.Field("loadingBar", loadingBar);
}

void LoadingScene::Awake() { FirebaseService::Instance(); }

void LoadingScene::Start() { StartCoroutine(LoadMainScene()); }

void LoadingScene::SetProgressUI(float progress) {
    if (engine::Text* label = loadingProcessText.Get()) label->text = LoadingProgress::Percent(progress);
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(progress);
}

engine::Coroutine LoadingScene::LoadMainScene() {
    co_await engine::WaitForSeconds(LoadingProgress::FIRST_WAIT);
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(0.0f);
    _progress = 0.0f;
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(MAIN_SCENE);
    load->allowSceneActivation = false;
    // The wait keeps its length here, though no ad is offered at its end.
    if (sdk::HasFlag(sdk::AdsConfig::EnabledTypeAds, sdk::TypeAds::AppOpen)) {
        const float total = sdk::AdsConfig::CONST_TIME_WAIT_FOR_SHOW_FIRST_AOA;
        for (float t = total - engine::Time::deltaTime(); t >= 0.0f; t -= engine::Time::deltaTime()) {
            _progress = LoadingProgress::Wait(t, total);
            SetProgressUI(_progress);
            co_await engine::NextFrame{};
        }
    }
    for (;;) {
        if (load->isDone()) co_return;
        _progress = LoadingProgress::Follow(_progress, load->progress(), engine::Time::deltaTime());
        SetProgressUI(_progress);
        if (_progress >= LoadingProgress::ACTIVATION) {
            if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(1.0f);  // the label keeps its value
            load->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
