#pragma once
// The outside services of the platform the game runs on, installed by the app's composition root.
namespace engine {

class EventStore;
class IAdMediation;
class IAnalytics;
class IAppOpenAds;
class IAttribution;
class IHaptics;
class IReachability;
class IRemoteConfig;
class IServiceDependencies;

// The one place the outside services are reached. Borrowed pointers; the root owns the
// services and outlives every user. A member left empty falls back to an inert service: no
// vibration, offline, no dependencies, no remote values, events dropped, ad SDKs that never
// start and never load; the analytics log has no stand-in (absent reads as none).
struct PlatformServices {
    IHaptics* haptics = nullptr;
    IReachability* reachability = nullptr;
    IServiceDependencies* dependencies = nullptr;
    IRemoteConfig* remoteConfig = nullptr;
    IAnalytics* analytics = nullptr;
    IAttribution* attribution = nullptr;
    IAdMediation* ads = nullptr;
    IAppOpenAds* appOpenAds = nullptr;
    // The local log the desktop analytics and attribution write to.
    EventStore* analyticsLog = nullptr;
};

class Platform {
public:
    static void Install(const PlatformServices& services);
    static const PlatformServices& Installed();

    static IHaptics& Haptics();
    static IReachability& Reachability();
    static IServiceDependencies& Dependencies();
    static IRemoteConfig& RemoteConfig();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static IAdMediation& Ads();
    static IAppOpenAds& AppOpenAds();
};

// Installs services for a scope and puts the earlier ones back at its end (tests, tools).
class ScopedPlatformServices {
public:
    explicit ScopedPlatformServices(const PlatformServices& services) : previous_(Platform::Installed()) {
        Platform::Install(services);
    }
    ~ScopedPlatformServices() { Platform::Install(previous_); }
    ScopedPlatformServices(const ScopedPlatformServices&) = delete;
    ScopedPlatformServices& operator=(const ScopedPlatformServices&) = delete;

private:
    PlatformServices previous_;
};

}  // namespace engine
