#include "engine/platform/Platform.h"

#include "engine/platform/PlatformModuleState.h"

namespace engine {

namespace {

PlatformServices& TheServices() { return PlatformModuleState::Get().services; }

InertServices& TheFallbacks() { return PlatformModuleState::Get().fallbacks; }

}  // namespace

// Replaces the whole set, so a pointer left null here brings its fallback back.
void Platform::Install(const PlatformServices& services) { TheServices() = services; }
const PlatformServices& Platform::Installed() { return TheServices(); }

IReachability& Platform::Reachability() {
    auto* s = TheServices().reachability;
    return s ? *s : TheFallbacks().offline;
}
IServiceDependencies& Platform::Dependencies() {
    auto* s = TheServices().dependencies;
    return s ? *s : TheFallbacks().dependencies;
}
IRemoteConfig& Platform::RemoteConfig() {
    auto* s = TheServices().remoteConfig;
    return s ? *s : TheFallbacks().remoteConfig;
}
IAnalytics& Platform::Analytics() {
    auto* s = TheServices().analytics;
    return s ? *s : TheFallbacks().analytics;
}
IAttribution& Platform::Attribution() {
    auto* s = TheServices().attribution;
    // The inert analytics object also stands in for attribution.
    return s ? *s : TheFallbacks().analytics;
}

IAdMediation& Platform::Ads() {
    auto* s = TheServices().ads;
    return s ? *s : TheFallbacks().ads;
}
IAppOpenAds& Platform::AppOpenAds() {
    auto* s = TheServices().appOpenAds;
    return s ? *s : TheFallbacks().appOpenAds;
}

}  // namespace engine
