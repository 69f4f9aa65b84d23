#pragma once
// An app-open ad source that only says on the console what it was asked to do.
#include "sdk/ads/IAppOpenAdManager.h"
#include "sdk/manager/SingletonClass.h"

namespace sdk {

class MockAppOpenAdManager final : public IAppOpenAdManager, public SingletonClass<MockAppOpenAdManager> {
public:
    void LoadAd() override;
    void ShowAdIfAvailable() override;
};

}  // namespace sdk
