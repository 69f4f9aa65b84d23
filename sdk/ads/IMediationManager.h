#pragma once
// The operations the ad manager needs from the ad mediation adapter.
#include <string_view>

namespace sdk {

class IMediationManager {
public:
    virtual ~IMediationManager() = default;
    // Whether an interstitial may be requested after a lost level.
    virtual bool IsShowInterWhenLose() const = 0;
    // Starts the mediation SDK and the capping timer.
    virtual void Init() = 0;
    virtual bool IsLoadInterstitialAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    // True when the show was started (the capping time had passed).
    virtual bool ShowInterstitialAd(std::string_view placement) = 0;
    virtual bool IsLoadRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    // True when a loaded banner was displayed.
    virtual bool ShowBanner() = 0;
};

}  // namespace sdk
