#pragma once
// One loaded app-open ad as the app-open SDK hands it out: shown once, with its own notifications.
#include "engine/standins/AdRecords.h"
#include "engine/core/Subject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Why an app-open ad could not be loaded or presented.
struct AppOpenAdError {
    int code = 0;
    std::string message;
};

// What one impression paid, in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

// Always held by a shared pointer (the SDK makes it so), so that late notices find it gone.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    // `show` is the SDK's way of putting this ad on screen.
    AppOpenAd(std::string adUnitId, std::function<void(AppOpenAd&)> show)
        : adUnitId_(std::move(adUnitId)), show_(std::move(show)) {}
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    Subject<AdNotice> OnAdFullScreenContentClosed;
    Subject<AppOpenAdError> OnAdFullScreenContentFailed;
    Subject<AdNotice> OnAdFullScreenContentOpened;
    Subject<AdNotice> OnAdImpressionRecorded;
    Subject<AdValue> OnAdPaid;

    void Show() {
        if (show_) show_(*this);
    }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    std::function<void(AppOpenAd&)> show_;
};

}  // namespace engine
