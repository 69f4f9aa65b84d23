#include "game/app/App.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/modules/EngineComponents.h"
#include "engine/modules/EngineReset.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalAppOpenAds.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalAttribution.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/BootCheck.h"
#include "game/app/BootErrorScreen.h"
#include "game/app/GameComponents.h"
#include "game/app/SceneFile.h"
#include "game/core/GameRandom.h"
#include "game/manager/GameManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ApplicationStart.h"
#include "game/services/FirebaseService.h"
#include "sdk/ads/AdsConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace game {
namespace fs = std::filesystem;

namespace {

// SQLite's name for a database that lives in memory only.
constexpr const char* kMemoryStore = ":memory:";
// After every other Input-phase system, just before the main-thread hand-off.
constexpr int kHandOffOrder = 1000;

}  // namespace

App::App(BootOptions options) : options_(std::move(options)) {
    engine::ResetEngine();
    if (options_.wallClockStartMs)
        engine::WallClock::FollowGameTime(*options_.wallClockStartMs);
    else
        engine::WallClock::FollowSystemClock();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Resources::SetRoot(options_.contentRoot.empty() ? fs::path(BRIMLO_SOURCE_DIR) / "content"
                                                            : options_.contentRoot);
    OpenStore();
    GameRandom::Seed(options_.seed);
    Services::Install(ChooseServices(options_));
    FirebaseService::RegisterAsRemoteService();
    AppOpenAdManager::ResetInstance();
    if (options_.steadyHandOffs) {
        // Before the drain of the Input phase's end: what the worker posted is handed off this frame.
        handOffSystem_ = engine::PlayerLoop::AddSystem(engine::LoopPhase::Input, kHandOffOrder, [] {
            if (auto* remote = dynamic_cast<engine::LocalRemoteConfig*>(Services::Current().remoteConfig.get()))
                remote->WaitForIdle();
        });
    }
    ApplicationStart::OnStartBeforeSceneLoad();
    std::vector<SceneFile::Failure> failures;
    scenes_ = SceneFile::RegisterAll(SceneFile::FOLDER, &failures);
    bootError_ = BootCheck::Run(options_.firstScene, failures);
    if (!bootError_.empty()) {
        engine::Debug::LogError(bootError_);
        BootErrorScreen::Show(bootError_);
        return;
    }
    if (std::find(scenes_.begin(), scenes_.end(), options_.firstScene) == scenes_.end()) {
        engine::Debug::LogError(fmt::format("boot: the first scene '{}' is not among the content's scenes in {}",
                                            options_.firstScene, (engine::Resources::Root() / SceneFile::FOLDER).string()));
        return;
    }
    engine::Guarded(fmt::format("boot: loading the first scene '{}'", options_.firstScene),
                    [&] { engine::SceneManager::LoadScene(options_.firstScene); });
}

App::~App() {
    handOffSystem_.Remove();
    engine::ResetEngine();
    ApplicationStart::Stop();
    AppOpenAdManager::ResetInstance();
    sdk::IRemoteService::SetProvider({});
    // The analytics log commits what is queued; the remote configuration's worker ends.
    Services::Clear();
    engine::PreferenceStore::UseDefaultPath({});
    engine::WallClock::FollowSystemClock();
}

GameManager* App::manager() const { return GameManager::Instance(); }

void App::OpenStore() {
    if (options_.dataDir.empty()) {
        // The game still runs: progress is kept for this run and the player is told why once.
        storeInMemory_ = true;
        engine::PreferenceStore::UseDefaultPath(kMemoryStore);
        engine::PreferenceStore::Default();
        storeStatus_ = "preference store: no data folder was given; progress is kept in memory for this run";
        engine::Debug::LogError(storeStatus_);
        return;
    }
    // The store answers every way of failing itself and never throws: when it cannot keep a file
    // (the folder cannot be made, the file is locked or read-only) it keeps progress in memory and
    // has said why in one console line already.
    storePath_ = options_.dataDir / STORE_FILE;
    engine::PreferenceStore::UseDefaultPath(storePath_);
    const engine::PreferenceStore& store = engine::PreferenceStore::Default();
    storeInMemory_ = store.Mode() == engine::PreferenceStore::StoreMode::InMemory;
    storeStatus_ = storeInMemory_ ? store.InMemoryReason() + "; progress is kept in memory for this run"
                                  : fmt::format("preference store: {}", storePath_.string());
}

Services App::ChooseServices(const BootOptions& options) {
    Services chosen = options.services;
    const bool desktop = options.profile == ServiceProfile::Desktop;
    if (!chosen.haptics) {
        if (desktop)
            chosen.haptics = std::make_shared<engine::DesktopHaptics>();
        else
            chosen.haptics = std::make_shared<engine::RecordingHaptics>();
    }
    // The outside SDKs have one stand-in each; tests also record what the analytics log receives.
    // Without a usable data folder (already said once, for the store) their files stay in memory too.
    std::error_code ec;
    const fs::path folder = !options.dataDir.empty() && fs::is_directory(options.dataDir, ec) ? options.dataDir : fs::path();
    if (!chosen.reachability) chosen.reachability = std::make_shared<engine::SwitchReachability>(!options.offline);
    if (!chosen.dependencies) chosen.dependencies = std::make_shared<engine::LocalServiceDependencies>();
    if (!chosen.analyticsLog) {
        chosen.analyticsLog = std::make_shared<engine::EventStore>(
            folder.empty() ? fs::path() : folder / engine::EventStore::kFileName);
        if (!desktop) chosen.analyticsLog->SetRecording(true);
    }
    if (!chosen.analytics) chosen.analytics = std::make_shared<engine::LocalAnalytics>(*chosen.analyticsLog);
    if (!chosen.attribution) chosen.attribution = std::make_shared<engine::LocalAttribution>(*chosen.analyticsLog);
    if (!chosen.remoteConfig)
        chosen.remoteConfig =
            std::make_shared<engine::LocalRemoteConfig>(folder, options.remoteFile, *chosen.reachability);
    if (!chosen.ads || !chosen.appOpenAds) {
        engine::AdSettings ads;
        if (options.adsFile) {
            engine::AdSettings::Read read = engine::AdSettings::Load(*options.adsFile);
            for (const std::string& problem : read.problems) engine::Debug::Log(problem);
            ads = read.settings;
        }
        if (!chosen.ads) chosen.ads = std::make_shared<engine::LocalAdNetwork>(ads, chosen.reachability.get());
        if (!chosen.appOpenAds)
            chosen.appOpenAds = std::make_shared<engine::LocalAppOpenAds>(
                ads.appOpen,
                std::array<std::string, 3>{std::string(sdk::AdsConfig::ID_TIER_1), std::string(sdk::AdsConfig::ID_TIER_2),
                                           std::string(sdk::AdsConfig::ID_TIER_3)},
                ads.seed, chosen.reachability.get());
    }
    return chosen;
}

fs::path App::DefaultDataDir() {
    if (const char* d = std::getenv("BRIMLO_DATA"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "brimlo";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "brimlo";
}

}  // namespace game
