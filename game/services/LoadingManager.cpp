/*
 * Leads to the lobby: Start either goes straight to Init or shows the consent popup, whose answer
 * calls Init. Init starts the app-open SDK, the ad manager and then the routine from Load, which
 * runs the shared loop with this screen's bar, label and ads plugged in as callbacks. App-open ads
 * are offered on two paths: by the loop during loading, and by the app-state handler on a return
 * to the foreground, even after this screen is gone.
 */
#include "game/services/LoadingManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/IAppOpenAds.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/FirebaseService.h"
#include "game/services/LoadingLoop.h"
#include "game/services/LoadingProgress.h"
#include "game/services/PopupGDPR.h"
#include "sdk/ads/AdsConfig.h"

#include <fmt/format.h>

namespace game {

LoadingManager* LoadingManager::Instance() { return engine::GameObject::FindObjectOfType<LoadingManager>(); }

void LoadingManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("popupGDPR", popupGDPR);
    v.Field("firstScene", firstScene);
    v.Field("loadingBar", loadingBar);
    v.Field("loadingPercentageText", loadingPercentageText);
}

void LoadingManager::Awake() {
    _appOpenAdManager = AppOpenAdManager::Instance();
    FirebaseService::Instance();  // its connection routine starts now
}

void LoadingManager::Start() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Default();
    if (prefs.GetInt(PREF_SHOW_GDPR, 0) == 1) {
        Init();
    } else {
        // Written before the answer: a run that ends with the popup open does not ask again.
        try {
            prefs.SetInt(PREF_SHOW_GDPR, 1);
        } catch (const std::exception& e) {
            engine::Debug::Log(fmt::format("LoadingManager: \"{}\" was not stored: {}", PREF_SHOW_GDPR, e.what()));
        }
        if (PopupGDPR* popup = popupGDPR.Get()) {
            // Init is left to the popup's buttons here, so the loading routine waits for the
            // answer.
            popup->gameObject().SetActive(true);
            popup->SetUp();
        } else {
            engine::Debug::Log(fmt::format("LoadingManager on {}: no consent popup; loading goes on without asking",
                                           gameObject().Path()));
            Init();
        }
    }
    // The subscription is static and outlives this component, so the handler takes a weak pointer
    // rather than this; once the ad manager is gone, a state change is only logged.
    std::weak_ptr<AppOpenAdManager> ads = _appOpenAdManager;
    _appStateSubscription = engine::Platform::AppOpenAds().SubscribeAppStateChanged(
        [ads](engine::AppState state) { OnAppStateChanged(ads, state); });
}

void LoadingManager::Init() {
    if (_initialised) return;  // both buttons, or a button and a stored answer, start it once
    _initialised = true;
    engine::Debug::Log("LOADING-----");
    LoadAppOpen();
    if (AdManager* ads = AdManager::Instance())
        ads->Init();
    else
        engine::Debug::Log("LoadingManager: there is no ad manager; loading goes on without ads");
    StartCoroutine(Load());
}

void LoadingManager::LoadAppOpen() {
    std::weak_ptr<AppOpenAdManager> ads = _appOpenAdManager;
    // Held weakly, so a pending SDK start neither keeps the manager alive nor touches it after it
    // is gone.
    engine::Platform::AppOpenAds().Initialize([ads](const engine::AppOpenInitStatus&) {
        if (auto m = ads.lock()) m->LoadAOA();
    });
}

void LoadingManager::SetProgressUI(float progress) {
    if (engine::Text* label = loadingPercentageText.Get()) label->text = LoadingProgress::Percent(progress);
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(progress);
}

void LoadingManager::OnAppStateChanged(const std::weak_ptr<AppOpenAdManager>& ads, engine::AppState state) {
    const bool foreground = state == engine::AppState::Foreground;
    engine::Debug::Log(fmt::format("App State is {}", foreground ? "Foreground" : "Background"));
    if (!foreground) return;
    if (auto m = ads.lock()) m->ShowAdIfAvailable();
}

// Not a coroutine itself: the callbacks are set before Run is called, and the routine then works
// on the _loading member. Replacing _loading while it runs would pull its state away; the flag in
// Init keeps a second call from doing so.
engine::Coroutine LoadingManager::Load() {
    const bool appOpen = sdk::HasFlag(sdk::AdsConfig::EnabledTypeAds, sdk::TypeAds::AppOpen);
    _loading = {.scene = firstScene,
                .show = [this](float progress) { SetProgressUI(progress); },
                .clearBar = [this] { if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(0.0f); },
                .waitOver = [this] { _appOpenAdManager->ShowAdIfAvailable(); },
                .letIn =
                    [this, appOpen] {
                        // letIn repeats each frame, so an ad that was not shown when the wait
                        // ended gets another chance until IsShowed reports true.
                        if (appOpen && !_appOpenAdManager->IsShowed()) _appOpenAdManager->ShowAdIfAvailable();
                        SetProgressUI(1.0f);
                    },
                .progress = 0.0f};
    return _loading.Run();
}

}  // namespace game
