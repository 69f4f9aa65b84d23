#pragma once
// The interstitial limit: a stopwatch of foreground time that must pass the capping time, and the
// remote switch for interstitials after a lost level.
#include "engine/core/Stopwatch.h"
#include "engine/core/Subscription.h"
#include "sdk/ads/AdsConfig.h"

namespace sdk {

class IRemoteService;

class CappingTimer {
public:
    // Reads the two remote values the first time `firebaseService` is connected (at once if it
    // already is), then stops listening. Without a service the built-in values stay.
    explicit CappingTimer(IRemoteService* firebaseService, engine::Stopwatch::Source clock = {});
    // The game's remote service connection.
    CappingTimer();
    CappingTimer(const CappingTimer&) = delete;
    CappingTimer& operator=(const CappingTimer&) = delete;

    // True when more than the capping time has been counted (equal is not enough).
    bool IsInterstitialCapped() const;
    bool IsShowInterWhenLose() const { return _isShownInterWhenLose; }
    void Start() { _cappingStopwatch.Start(); }
    void Reset() { _cappingStopwatch.Reset(); }
    void Stop() { _cappingStopwatch.Stop(); }
    bool IsRunning() const { return _cappingStopwatch.IsRunning(); }

    float cappingTime() const { return _cappingTime; }
    double elapsedSeconds() const { return _cappingStopwatch.ElapsedSeconds(); }
    bool remoteValuesRead() const { return _remoteRead; }

private:
    void ReadRemoteValues();

    float _cappingTime = AdsConfig::CappingTimeDefaultValue;
    bool _isShownInterWhenLose = AdsConfig::ShowInterWhenLoseValue;
    engine::Stopwatch _cappingStopwatch;
    IRemoteService* firebaseService;
    bool _remoteRead = false;
    engine::Subscription disposables;  // last: ends before the fields its handler writes
};

}  // namespace sdk
