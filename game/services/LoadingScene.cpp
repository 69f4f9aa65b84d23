/*
 * Starts the shared loading loop as soon as the component starts and maps its callbacks onto one
 * slider and one label. Either widget may be unset; each use checks its reference first, and
 * loading goes on without it.
 */
#include "game/services/LoadingScene.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/FirebaseService.h"
#include "game/services/LoadingLoop.h"
#include "game/services/LoadingProgress.h"

namespace game {

void LoadingScene::VisitFields(engine::FieldVisitor& v) {
    v.Field("loadingProcessText", loadingProcessText);
    v.Field("loadingBar", loadingBar);
}

// Called for its effect alone: asking for the instance gets the service going before loading
// begins.
void LoadingScene::Awake() { FirebaseService::Instance(); }

void LoadingScene::Start() { StartCoroutine(LoadMainScene()); }

void LoadingScene::SetProgressUI(float progress) {
    if (engine::Text* label = loadingProcessText.Get()) label->text = LoadingProgress::Percent(progress);
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(progress);
}

// The timed wait keeps its length here, though no ad is offered at its end.
engine::Coroutine LoadingScene::LoadMainScene() {
    // The running routine reads this member, so it must stay in place until the loop ends.
    _loading = {.scene = MAIN_SCENE,
                .show = [this](float progress) { SetProgressUI(progress); },
                .clearBar = [this] { if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(0.0f); },
                .waitOver = {},
                .letIn = [this] { if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(1.0f); },  // the label keeps its value
                .progress = 0.0f};
    return _loading.Run();
}

}  // namespace game
