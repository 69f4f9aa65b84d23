/*
 * Defines the boundary between game code and an ad SDK: commands go in through virtual calls, and
 * results come back through the subjects that Events returns. The load and show calls return
 * nothing, so a caller must subscribe to learn how they ended. The ready and available queries can
 * be asked before a show.
 */
#pragma once
// The ad mediation SDK as the game calls it: start-up, interstitials, rewarded videos, banners,
// and the notifications it raises (always on the main thread, after the call that caused them).
#include "engine/standins/AdRecords.h"
#include "engine/standins/ImpressionData.h"
#include "engine/core/Subject.h"

#include <span>
#include <string_view>

namespace engine {

// Every notification of the SDK; an adapter subscribes to the ones it handles.
struct AdMediationEvents {
    Subject<AdNotice> onSdkInitializationCompleted;
    Subject<ImpressionData> onImpressionSuccess;
    Subject<ImpressionData> onImpressionDataReady;

    struct Banner {
        Subject<AdNotice> onAdLoaded;
        Subject<AdError> onAdLoadFailed;
        Subject<AdNotice> onAdClicked;
        Subject<AdNotice> onAdScreenPresented;
        Subject<AdNotice> onAdScreenDismissed;
        Subject<AdNotice> onAdLeftApplication;
    } banner;

    // Loading and showing fail through separate subjects, so a handler can tell an ad that never
    // arrived from one that could not be presented.
    struct Interstitial {
        Subject<AdNotice> onAdReady;
        Subject<AdError> onAdLoadFailed;
        Subject<AdNotice> onAdShowSucceeded;
        Subject<AdError> onAdShowFailed;
        Subject<AdNotice> onAdClicked;
        Subject<AdNotice> onAdOpened;
        Subject<AdNotice> onAdClosed;
    } interstitial;

    // Availability comes as a bool that can go either way, where interstitials have a plain ready
    // notice. Clicks and rewards carry the placement record.
    struct Rewarded {
        Subject<AdNotice> onAdOpened;
        Subject<AdRewardPlacement> onAdClicked;
        Subject<AdNotice> onAdClosed;
        Subject<bool> onAdAvailabilityChanged;
        Subject<AdNotice> onAdStarted;
        Subject<AdNotice> onAdEnded;
        Subject<AdRewardPlacement> onAdRewarded;
        Subject<AdError> onAdShowFailed;
        Subject<AdError> onAdLoadFailed;
    } rewarded;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // The reference is not const, so subscribers attach to the implementation's own subjects and
    // not to a copy.
    virtual AdMediationEvents& Events() = 0;

    // Start-up and configuration.
    virtual void Init(std::string_view appKey, std::span<const AdUnit> adUnits) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // The placement is a view of the caller's text, so an implementation that needs it after
    // returning must copy it.
    virtual void ShowInterstitial(std::string_view placement) = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace engine
