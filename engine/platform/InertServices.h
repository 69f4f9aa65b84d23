/*
 * Implements the service interfaces with fixed answers and bundles one instance of each in
 * InertServices. Most methods do nothing or return false. Two classes do more: the dependency
 * check hands back a finished task, and the remote configuration keeps its defaults and reports a
 * failure for each fetch. Callbacks passed to the app open ads are dropped without being called,
 * so no caller may depend on them to continue.
 */
#pragma once
// The inert services a platform service falls back to while none is installed: offline, no
// dependencies, no remote values (the defaults answer), events dropped, ad SDKs that never start
// and never load.
#include "engine/core/MainThread.h"
#include "engine/platform/IAdMediation.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/IAppOpenAds.h"
#include "engine/platform/IAttribution.h"
#include "engine/platform/IRemoteConfig.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceDependencies.h"

#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

class NoDependencies final : public IServiceDependencies {
public:
    PlatformTask<DependencyStatus> CheckAndFixDependenciesAsync() override {
        // The task already has its result, so code waiting on the check goes on with a negative
        // answer instead of hanging.
        return PlatformTask<DependencyStatus>::FromResult(DependencyStatus::UnavailableOther);
    }
};

class NoRemoteConfig final : public IRemoteConfig {
public:
    // Replaces the whole earlier set; defaults from two calls are not merged.
    void SetDefaultsAsync(Defaults defaults) override { defaults_ = std::move(defaults); }
    void FetchAsync(std::chrono::seconds, FetchContinuation continuation) override {
        // The failure is recorded before the continuation is posted, so a continuation that reads
        // Info() finds it there.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        // The continuation is moved into the closure because it has to outlive this call. An empty
        // one is accepted: the fetch then only records its failure.
        MainThread::Post([continuation = std::move(continuation)] {
            if (continuation) continuation(PlatformTask<>::FromError("no remote configuration service"));
        });
    }
    void ActivateAsync() override {}
    RemoteValue GetValue(std::string_view key) const override {
        // A known key is answered from the defaults and labelled as such; an unknown one gets a
        // default-constructed RemoteValue, not an error.
        if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValue::Source::Default};
        return {};
    }
    RemoteConfigInfo Info() const override { return info_; }

private:
    Defaults defaults_;
    RemoteConfigInfo info_;
};

// Covers both interfaces with one object, since neither needs any state here.
class NoAnalytics final : public IAnalytics, public IAttribution {
public:
    void LogEvent(std::string_view, std::span<const AnalyticsParameter>) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SendEvent(std::string_view, Values) override {}
};

class NoAdMediation final : public IAdMediation {
public:
    // Returns a real member, so listeners can be attached as usual, though nothing in this class
    // raises an event.
    AdMediationEvents& Events() override { return events_; }
    void Init(std::string_view, std::span<const AdUnit>) override {}
    void SetConsent(bool) override {}
    void ShouldTrackNetworkState(bool) override {}
    void SetClientSideCallbacks(bool) override {}
    void SetAdaptersDebug(bool) override {}
    void ValidateIntegration() override {}
    void OnApplicationPause(bool) override {}
    void LoadInterstitial() override {}
    // Constantly false, so code that asks before showing skips the ad. Calling ShowInterstitial
    // anyway raises no closing event to wait for.
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view) override {}
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(std::string_view) override {}
    void LoadBanner(const BannerSize&, BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}

private:
    AdMediationEvents events_;
};

class NoAppOpenAds final : public IAppOpenAds {
public:
    void Initialize(std::function<void(const AppOpenInitStatus&)>) override {}
    void Load(std::string_view, ScreenOrientation, const AdRequest&, LoadCallback) override {}
    // The handler is not kept, and the caller gets an empty Subscription.
    Subscription SubscribeAppStateChanged(std::function<void(AppState)>) override { return {}; }
    std::string_view TestAdUnitId() const override { return "none"; }
};

struct InertServices {
    SwitchReachability offline{false};
    NoDependencies dependencies;
    NoRemoteConfig remoteConfig;
    NoAnalytics analytics;
    NoAdMediation ads;
    NoAppOpenAds appOpenAds;
};

}  // namespace engine
