/*
 * Holds the one installed set of services and lends raw pointers from it to the platform. Install
 * and Clear both empty the platform first, because replacing the set may destroy what those
 * pointers refer to.
 */
#include "game/core/Services.h"

#include "engine/platform/Platform.h"

namespace game {
namespace {

Services& Installed() {
    static Services services;
    return services;
}

void ShowToPlatform(const Services& s) {
    engine::PlatformServices p;
    p.reachability = s.reachability.get();
    p.dependencies = s.dependencies.get();
    p.remoteConfig = s.remoteConfig.get();
    p.analytics = s.analytics.get();
    p.attribution = s.attribution.get();
    p.ads = s.ads.get();
    p.appOpenAds = s.appOpenAds.get();
    engine::Platform::Install(p);
}

}  // namespace

const Services& Services::Current() { return Installed(); }

void Services::Install(Services services) {
    // The platform lets go of the old services before they can go.
    engine::Platform::Install({});
    Installed() = std::move(services);
    // Borrows from the stored set, since the argument has been moved from.
    ShowToPlatform(Installed());
}

void Services::Clear() {
    engine::Platform::Install({});
    Installed() = Services{};
}

}  // namespace game
