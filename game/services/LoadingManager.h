#pragma once
// The loading screen: asks for advertising consent once per install, starts the ad stack, loads
// the lobby behind a progress bar and offers app-open ads during loading and on every return to
// the foreground.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/services/LoadingLoop.h"
#include "sdk/game/GameSingleton.h"

#include <memory>
#include <string>

namespace engine {
class Slider;
class Text;
enum class AppState;
}  // namespace engine

namespace game {

class AppOpenAdManager;
class PopupGDPR;

class LoadingManager : public sdk::GameSingleton<LoadingManager> {
public:
    static constexpr const char* PREF_SHOW_GDPR = "showGDPR";

    // The loading manager of the loaded scenes; none outside the loading scene (never made).
    static LoadingManager* Instance();

    engine::Ref<PopupGDPR> popupGDPR;
    std::string firstScene = "Lobby";
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Text> loadingPercentageText;

    // Starts the app-open SDK, the ad manager and the loading routine. Runs once.
    void Init() override;
    void LoadAppOpen();
    void SetProgressUI(float progress);

    float progress() const { return _loading.progress; }
    bool initialised() const { return _initialised; }
    const std::shared_ptr<AppOpenAdManager>& appOpenAdManager() const { return _appOpenAdManager; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Replaces the singleton's claim: the manager belongs to its scene and goes with it.
    void Awake() override;
    void Start() override;

private:
    engine::Coroutine Load();
    static void OnAppStateChanged(const std::weak_ptr<AppOpenAdManager>& ads, engine::AppState state);

    std::shared_ptr<AppOpenAdManager> _appOpenAdManager;
    LoadingLoop _loading;
    bool _initialised = false;
    // Outlives the loading scene: app-open ads come back with the app for the whole run.
    static inline engine::Subscription _appStateSubscription;
};

}  // namespace game
