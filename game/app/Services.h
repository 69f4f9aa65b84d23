#pragma once
// The outside services the composition root chooses (desktop or test implementations) and owns
// for as long as the game runs. Code reaches them through engine::Platform, where the root
// installs them; this set only keeps them alive.
#include "engine/standins/EventStore.h"
#include "engine/standins/IAdMediation.h"
#include "engine/standins/IAnalytics.h"
#include "engine/standins/IAppOpenAds.h"
#include "engine/standins/IAttribution.h"
#include "engine/standins/IHaptics.h"
#include "engine/standins/IRemoteConfig.h"
#include "engine/standins/Platform.h"
#include "engine/standins/Reachability.h"
#include "engine/standins/ServiceDependencies.h"

#include <memory>

namespace game {

// Members are destroyed last to first: a service is declared after those it holds on to.
struct Services {
    // One vibration of N ms (the game manager's Vibrate).
    std::shared_ptr<engine::IHaptics> haptics;
    // Internet access as the device reports it (a switch on the desktop: --offline).
    std::shared_ptr<engine::IReachability> reachability;
    // The analytics SDK's check of what it needs on the device.
    std::shared_ptr<engine::IServiceDependencies> dependencies;
    // The local log the desktop analytics and attribution write to (analytics.db in the data folder).
    std::shared_ptr<engine::EventStore> analyticsLog;
    std::shared_ptr<engine::IAnalytics> analytics;
    std::shared_ptr<engine::IAttribution> attribution;
    // Remote configuration (the server is a local file on the desktop: --remote FILE).
    std::shared_ptr<engine::IRemoteConfig> remoteConfig;
    // Advertising: the mediation SDK and the app-open SDK (simulated on the desktop: --ads FILE).
    std::shared_ptr<engine::IAdMediation> ads;
    std::shared_ptr<engine::IAppOpenAds> appOpenAds;

    // The same services as the platform borrows them.
    engine::PlatformServices Borrowed() const;
};

}  // namespace game
