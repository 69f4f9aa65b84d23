#pragma once
// Loads and shows app-open ads, falling back from tier 1 to tier 3 when a load fails.
#include "engine/core/Subscription.h"
#include "sdk/ads/AdsConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AppOpenAd;
}

namespace game {

class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    // The one manager, made on first use and kept for the run.
    static std::shared_ptr<AppOpenAdManager> Instance();
    // Drops the manager of an earlier boot; the next Instance makes a fresh one.
    static void ResetInstance();

    // Loads the app-open network's test unit instead of the tiers.
    bool isEnableTest = false;
    std::string ID_TIER_1 = std::string(sdk::AdsConfig::ID_TIER_1);
    std::string ID_TIER_2 = std::string(sdk::AdsConfig::ID_TIER_2);
    std::string ID_TIER_3 = std::string(sdk::AdsConfig::ID_TIER_3);

    void LoadAd() { LoadAOA(); }
    // Loads for the current tier; a failure moves on to the next tier, and after tier 3 stops
    // with tier 1 for the next load. Success keeps the ad and goes back to tier 1.
    void LoadAOA();
    // Shows the loaded ad unless there is none or one is on screen.
    void ShowAdIfAvailable();

    bool IsShowed() const { return isFirstShow; }
    bool IsAdAvailable() const { return static_cast<bool>(ad); }
    bool IsShowingAd() const { return isShowingAd; }
    int TierIndex() const { return tierIndex; }

private:
    const std::string& TierId() const;

    std::shared_ptr<engine::AppOpenAd> ad;
    int tierIndex = 1;
    bool isShowingAd = false;
    bool isFirstShow = false;
    std::weak_ptr<engine::AppOpenAd> lastShown;
    std::vector<engine::Subscription> adNotifications;  // of the ad last shown
};

}  // namespace game
