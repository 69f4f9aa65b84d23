/*
 * Decides whether enough foreground time has been counted for another interstitial, with limits
 * that remote configuration may replace. The constructor subscribes to the connection state, and
 * the first connected signal triggers ReadRemoteValues, which checks each value before overwriting
 * its built-in default. IsInterstitialCapped then compares the stopwatch with whichever capping
 * time is in force.
 */
#include "sdk/ads/CappingTimer.h"

#include "engine/core/Log.h"
#include "sdk/remote/IRemoteService.h"

#include <fmt/format.h>

#include <cmath>

namespace sdk {

CappingTimer::CappingTimer() : CappingTimer(IRemoteService::Current()) {}

CappingTimer::CappingTimer(IRemoteService* service, engine::Stopwatch::Source clock)
    : _cappingStopwatch(std::move(clock)), firebaseService(service) {
    if (!firebaseService) return;
    // The handler captures this, so the object must stay at its address while the subscription
    // lives.
    auto subscription = firebaseService->IsConnected().Subscribe([this](const bool& connected) {
        if (!connected || _remoteRead) return;
        // Set before the read, so a further connected signal returns early and the values are read
        // once.
        _remoteRead = true;
        ReadRemoteValues();
        // When the handler runs inside Subscribe, disposables is still empty; the check after
        // Subscribe ends that subscription instead.
        disposables.Dispose();
    });
    // Already connected: the values were read inside Subscribe, before the subscription existed.
    if (_remoteRead)
        subscription.Dispose();
    else
        disposables = std::move(subscription);
}

bool CappingTimer::IsInterstitialCapped() const { return _cappingStopwatch.ElapsedSeconds() > _cappingTime; }

void CappingTimer::ReadRemoteValues() {
    const engine::RemoteValue capping = firebaseService->GetRemoteConfigByKey(AdsConfig::CappingTimeRemoteConfigKey);
    if (!capping.IsEmpty()) {
        const std::optional<double> seconds = capping.TryDouble();
        if (!seconds) {
            engine::Debug::Log(fmt::format("remote value {} = {} is not a number; the capping time stays {} s",
                                           AdsConfig::CappingTimeRemoteConfigKey, capping.Describe(), _cappingTime));
        } else if (!std::isfinite(*seconds) || *seconds < 0.0 || *seconds > AdsConfig::CappingTimeMaxValue) {
            // NaN compares false against both bounds, so isfinite has to catch it; once stored, it
            // would keep IsInterstitialCapped false for good. Both 0 and 86400 are accepted, -1
            // and 86401 are refused.
            engine::Debug::Log(fmt::format(
                "remote value {} = {} is not a capping time (0 to {} seconds); the capping time stays {} s",
                AdsConfig::CappingTimeRemoteConfigKey, capping.Describe(), AdsConfig::CappingTimeMaxValue,
                _cappingTime));
        } else {
            _cappingTime = static_cast<float>(*seconds);
        }
    }
    const engine::RemoteValue lose = firebaseService->GetRemoteConfigByKey(AdsConfig::ShowInterWhenLoseRemoteConfigKey);
    if (!lose.IsEmpty()) {
        if (const std::optional<bool> on = lose.TryBool())
            _isShownInterWhenLose = *on;
        else
            engine::Debug::Log(fmt::format("remote value {} = {} is not a boolean; interstitials after a lost level stay {}",
                                           AdsConfig::ShowInterWhenLoseRemoteConfigKey, lose.Describe(),
                                           _isShownInterWhenLose ? "on" : "off"));
    }
}

}  // namespace sdk
