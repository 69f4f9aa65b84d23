/*
 * Keeps at most one loaded app-open ad and moves it through load, show and reload. LoadAOA walks
 * the tiers until one delivers, and ShowAdIfAvailable subscribes to the ad's notices before
 * presenting it. When the ad closes or fails to present, the handlers drop it and load the next
 * one. Callbacks hold the manager weakly, so one that arrives after ResetInstance has released the
 * last owner does nothing.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/standins/IAppOpenAds.h"
#include "engine/standins/Platform.h"
#include "sdk/analytics/AnalyticsService.h"

#include <fmt/format.h>

namespace game {

namespace {

std::shared_ptr<AppOpenAdManager>& Slot() {
    static std::shared_ptr<AppOpenAdManager> instance;
    return instance;
}

}  // namespace

std::shared_ptr<AppOpenAdManager> AppOpenAdManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<AppOpenAdManager>();
    return slot;
}

void AppOpenAdManager::ResetInstance() { Slot().reset(); }

const std::string& AppOpenAdManager::TierId() const {
    // Tier 1 is also the fallback for any index other than 2 or 3.
    if (tierIndex == 3) return ID_TIER_3;
    if (tierIndex == 2) return ID_TIER_2;
    return ID_TIER_1;
}

void AppOpenAdManager::LoadAOA() {
    engine::IAppOpenAds& sdk = engine::Platform::AppOpenAds();
    // The id is copied because the callback needs it after this call returns. In test mode the
    // tier still advances, so from tier 1 a failing test unit is tried three times.
    const std::string id = isEnableTest ? std::string(sdk.TestAdUnitId()) : TierId();
    engine::Debug::Log(fmt::format("Start request Open App Ads: Tier{0}- ID:{1}", tierIndex, id));
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    sdk.Load(id, engine::ScreenOrientation::Portrait, engine::AdRequest{},
             [weak, id](std::shared_ptr<engine::AppOpenAd> loaded, const engine::AppOpenAdError* error) {
                 auto self = weak.lock();
                 if (!self) return;
                 if (error || !loaded) {
                     engine::Debug::Log(fmt::format("Failed to load AOA tier {0} - id: {1}. Reason: {2}", self->tierIndex,
                                                    id, error ? error->message : "no ad"));
                     // From tier 1, failures move the index to 2 and then 3, loading again each
                     // time. A failure at 3 makes it 4, which resets it to 1 and ends the chain
                     // without another request.
                     if (++self->tierIndex > 3) {
                         self->tierIndex = 1;
                         return;
                     }
                     self->LoadAOA();
                     return;
                 }
                 self->ad = std::move(loaded);
                 self->tierIndex = 1;
             });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // An ad asked to show whose presentation has not been reported yet is not asked twice.
    if (!ad || isShowingAd || lastShown.lock() == ad) return;
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    // Wraps a handler so that it runs with the manager only if the manager still exists.
    auto with = [weak](auto fn) {
        return [weak, fn](const auto& value) {
            if (auto self = weak.lock()) fn(*self, value);
        };
    };
    // The previous ad's subscriptions are dropped first, so the list holds those of a single ad.
    adNotifications.clear();
    adNotifications.push_back(ad->OnAdFullScreenContentClosed.Subscribe(with([](AppOpenAdManager& m, auto&) {
        engine::Debug::Log("Closed app open ad");
        m.ad.reset();
        m.isShowingAd = false;
        m.LoadAOA();
    })));
    adNotifications.push_back(ad->OnAdFullScreenContentFailed.Subscribe(
        with([](AppOpenAdManager& m, const engine::AppOpenAdError& error) {
            engine::Debug::Log(fmt::format("Failed to present the ad (reason: {0})", error.message));
            m.ad.reset();
            // Also after it was presented: otherwise no app-open ad would ever show again.
            m.isShowingAd = false;
            m.LoadAOA();
        })));
    adNotifications.push_back(ad->OnAdFullScreenContentOpened.Subscribe(with([](AppOpenAdManager& m, auto&) {
        engine::Debug::Log("Displayed app open ad");
        m.isShowingAd = true;
    })));
    adNotifications.push_back(ad->OnAdImpressionRecorded.Subscribe(
        with([](AppOpenAdManager&, auto&) { engine::Debug::Log("Recorded ad impression"); })));
    adNotifications.push_back(ad->OnAdPaid.Subscribe(with([](AppOpenAdManager&, const engine::AdValue& value) {
        engine::Debug::Log(fmt::format("Received paid event. (currency: {0}, value: {1}", value.currencyCode, value.value));
    })));
    isFirstShow = true;
    // Recorded before Show, because isShowingAd turns true only with the opened notice; a second
    // call in between is stopped by this record.
    lastShown = ad;
    ad->Show();
    sdk::AnalyticsService::LogEventAppOpenAdsShow();
}

}  // namespace game
