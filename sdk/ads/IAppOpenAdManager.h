#pragma once
// A source of app-open ads: load one, and show it when one is ready.
namespace sdk {

class IAppOpenAdManager {
public:
    virtual ~IAppOpenAdManager() = default;
    virtual void LoadAd() = 0;
    virtual void ShowAdIfAvailable() = 0;
};

}  // namespace sdk
