/*
 * Copies the owned services into a set of raw pointers. The result owns nothing, so this Services
 * must outlive its use; absent services become null.
 */
#include "game/app/Services.h"

namespace game {

engine::PlatformServices Services::Borrowed() const {
    engine::PlatformServices p;
    p.haptics = haptics.get();
    p.reachability = reachability.get();
    p.dependencies = dependencies.get();
    p.remoteConfig = remoteConfig.get();
    p.analytics = analytics.get();
    p.attribution = attribution.get();
    p.ads = ads.get();
    p.appOpenAds = appOpenAds.get();
    p.analyticsLog = analyticsLog.get();
    return p;
}

}  // namespace game
