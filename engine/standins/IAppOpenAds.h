#pragma once
// The app-open ad SDK as the game calls it: start-up, loads by ad-unit id, and the notices of the
// application going to the background and coming back. Every callback runs on the main thread.
#include "engine/standins/AppOpenAd.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

enum class AppState { Background, Foreground };
enum class ScreenOrientation { Portrait, Landscape };

// The options of one ad request (none are used yet).
struct AdRequest {};

struct AppOpenInitStatus {
    bool ready = true;
};

class IAppOpenAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AppOpenAdError* error)>;

    virtual ~IAppOpenAds() = default;

    // Starts the SDK; `onComplete` runs once it is ready (or gave up), on a later drain.
    virtual void Initialize(std::function<void(const AppOpenInitStatus&)> onComplete) = 0;
    // Loads one ad; `onLoaded` gets the ad, or none and the error.
    virtual void Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
                      LoadCallback onLoaded) = 0;
    // The application going to the background or coming back to the foreground (not an ad
    // covering it and going away again).
    virtual Subscription SubscribeAppStateChanged(std::function<void(AppState)> handler) = 0;
    // The network's ad unit that always serves test ads.
    virtual std::string_view TestAdUnitId() const = 0;
};

}  // namespace engine
