/*
 * Turns the typed notifications of the ad events into one ordered list of text lines. The
 * constructor connects each event to a small helper chosen by payload type, and the helper's
 * callback appends the event's name plus whatever detail the payload offers. Tests then read the
 * whole list, count a line, or take what arrived since they last looked. The callbacks write into
 * the recorder itself, so it has to stay at one address while subscribed.
 */
#pragma once
// Test support: records every notification of an ad mediation SDK as a short line, in order
// ("interstitial.ready", "rewarded.rewarded level_win", "interstitial.loadFailed 509").
#include "engine/standins/IAdMediation.h"

#include <string>
#include <vector>

namespace brimlo::test {

class AdRecorder {
public:
    // Subscribes at once, so notifications raised before the recorder exists are not in the list.
    explicit AdRecorder(engine::AdMediationEvents& e) {
        Plain(e.onSdkInitializationCompleted, "init");
        Impression(e.onImpressionSuccess, "impression");
        Impression(e.onImpressionDataReady, "impressionData");
        Plain(e.banner.onAdLoaded, "banner.loaded");
        Error(e.banner.onAdLoadFailed, "banner.loadFailed");
        Plain(e.banner.onAdClicked, "banner.clicked");
        Plain(e.banner.onAdScreenPresented, "banner.presented");
        Plain(e.banner.onAdScreenDismissed, "banner.dismissed");
        Plain(e.banner.onAdLeftApplication, "banner.leftApplication");
        Plain(e.interstitial.onAdReady, "interstitial.ready");
        Error(e.interstitial.onAdLoadFailed, "interstitial.loadFailed");
        Plain(e.interstitial.onAdShowSucceeded, "interstitial.showSucceeded");
        Error(e.interstitial.onAdShowFailed, "interstitial.showFailed");
        Plain(e.interstitial.onAdClicked, "interstitial.clicked");
        Plain(e.interstitial.onAdOpened, "interstitial.opened");
        Plain(e.interstitial.onAdClosed, "interstitial.closed");
        Plain(e.rewarded.onAdOpened, "rewarded.opened");
        Placement(e.rewarded.onAdClicked, "rewarded.clicked");
        Plain(e.rewarded.onAdClosed, "rewarded.closed");
        // Written out here because this event carries a plain bool, which none of the helpers
        // accepts.
        subs_.push_back(e.rewarded.onAdAvailabilityChanged.Subscribe(
            [this](const bool& v) { lines.push_back(std::string("rewarded.available ") + (v ? "true" : "false")); }));
        Plain(e.rewarded.onAdStarted, "rewarded.started");
        Plain(e.rewarded.onAdEnded, "rewarded.ended");
        Placement(e.rewarded.onAdRewarded, "rewarded.rewarded");
        Error(e.rewarded.onAdShowFailed, "rewarded.showFailed");
        Error(e.rewarded.onAdLoadFailed, "rewarded.loadFailed");
    }

    // The callbacks hold this object's address; a copy would carry subscriptions that still write
    // to the original.
    AdRecorder(const AdRecorder&) = delete;
    AdRecorder& operator=(const AdRecorder&) = delete;

    // Compares whole lines, detail included: "rewarded.rewarded" does not match "rewarded.rewarded
    // level_win".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    // The lines since the last call.
    std::vector<std::string> Take() {
        // With 5 lines and taken_ at 3 this returns the last 2 and moves taken_ to 5. The lines
        // stay in the list, so Count still sees them. The list must not be shortened after a call,
        // or taken_ would point past its end.
        std::vector<std::string> out(lines.begin() + static_cast<std::ptrdiff_t>(taken_), lines.end());
        taken_ = lines.size();
        return out;
    }

    std::vector<std::string> lines;
    // Full payloads in order of arrival, from both impression events; data sent through both
    // appears twice.
    std::vector<engine::ImpressionData> impressions;

private:
    void Plain(engine::Subject<engine::AdNotice>& s, std::string name) {
        // The name is captured by value because the callback outlives this call.
        subs_.push_back(s.Subscribe([this, name](const engine::AdNotice&) { lines.push_back(name); }));
    }
    void Error(engine::Subject<engine::AdError>& s, std::string name) {
        subs_.push_back(s.Subscribe(
            [this, name](const engine::AdError& e) { lines.push_back(name + " " + std::to_string(e.code)); }));
    }
    void Placement(engine::Subject<engine::AdRewardPlacement>& s, std::string name) {
        subs_.push_back(s.Subscribe(
            [this, name](const engine::AdRewardPlacement& p) { lines.push_back(name + " " + p.placementName); }));
    }
    // Records the ad unit in the line and the whole payload in impressions, so a test can check
    // order and fields separately.
    void Impression(engine::Subject<engine::ImpressionData>& s, std::string name) {
        subs_.push_back(s.Subscribe([this, name](const engine::ImpressionData& d) {
            lines.push_back(name + " " + d.adUnit);
            impressions.push_back(d);
        }));
    }

    // Declared after the two lists, so it is destroyed before them.
    std::vector<engine::Subscription> subs_;
    std::size_t taken_ = 0;
};

}  // namespace brimlo::test
