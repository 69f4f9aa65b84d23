#pragma once
// What level play asks of the advertising facade once a level has ended, and where it finds it.
#include <functional>
#include <string>

namespace sdk {

class IInterstitialRequester {
public:
    virtual ~IInterstitialRequester() = default;
    // Whether an interstitial may follow a lost level.
    virtual bool IsShowInterWhenLose() const = 0;
    // Asks for an interstitial; loading and capping are the requester's own decision.
    virtual void ShowInterstitialAd(int levelIndex, const std::string& placement) = 0;
};

// The ad manager installs a provider when it comes up. Until one is installed (or while it
// answers none) level play asks for no interstitial at all.
class InterstitialRequesters {
public:
    using Provider = std::function<IInterstitialRequester*()>;
    static void SetProvider(Provider provider);
    static IInterstitialRequester* Current();
};

}  // namespace sdk
