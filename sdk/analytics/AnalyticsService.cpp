/*
 * Routes game events to three destinations. Ad shows go to install attribution and to the event
 * log, level events to the event log alone, and user properties straight to the analytics service
 * behind a connection check. The public methods mostly choose a name and pass on to LogAdShow,
 * LogLevelEvent or SetUserProperty, which build the parameters or apply the check. No state is
 * kept between calls.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "engine/standins/IAnalytics.h"
#include "engine/standins/IAttribution.h"
#include "engine/standins/Platform.h"
#include "sdk/analytics/AnalyticParamKey.h"
#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/analytics/UserProperties.h"
#include "sdk/logger/UserLogServer.h"
#include "sdk/remote/IRemoteService.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace sdk {

// Builds the same two parameters twice because the destinations take different forms: attribution
// gets text pairs, the event log typed values. Level 7 goes out as the string "7" to the first and
// as the integer 7 to the second.
void AnalyticsService::LogAdShow(std::string_view name, int levelIndex, std::string_view placement) {
    const std::array<std::pair<std::string, std::string>, 2> values{{
        {std::string(AnalyticParamKey::LEVEL), std::to_string(levelIndex)},
        {std::string(AnalyticParamKey::PLACEMENT), std::string(placement)},
    }};
    engine::Platform::Attribution().SendEvent(name, values);
    const std::array parameters{LogParameter(std::string(AnalyticParamKey::LEVEL), std::int64_t{levelIndex}),
                                LogParameter(std::string(AnalyticParamKey::PLACEMENT), std::string(placement))};
    UserLogServer::LogServer().LogEvent(name, parameters);
}

void AnalyticsService::LogEventInterstitialShow(int levelIndex, std::string_view placement) {
    LogAdShow(AnalyticsEvent::INTERSTITIAL_SHOW, levelIndex, placement);
}

void AnalyticsService::LogEventRewardedVideoShow(int levelIndex, std::string_view placement) {
    LogAdShow(AnalyticsEvent::REWARDED_VIDEO_SHOW, levelIndex, placement);
}

// Does not use LogAdShow, since an app-open show has no level or placement to report; both
// destinations get the name with an empty parameter list.
void AnalyticsService::LogEventAppOpenAdsShow() {
    engine::Platform::Attribution().SendEvent(AnalyticsEvent::APPOPENADS_SHOW, {});
    UserLogServer::LogServer().LogEvent(AnalyticsEvent::APPOPENADS_SHOW, std::span<const LogParameter>{});
}

void AnalyticsService::LogEventLevelStart(int levelIndex) {
    UserLogServer::LogServer().LogEvent(AnalyticsEvent::LEVEL_START, AnalyticParamKey::LEVEL, levelIndex);
}

void AnalyticsService::LogEventLevelWin(int levelIndex) {
    UserLogServer::LogServer().LogEvent(AnalyticsEvent::LEVEL_WIN, AnalyticParamKey::LEVEL, levelIndex);
}

void AnalyticsService::LogEventLevelLose(int levelIndex) {
    UserLogServer::LogServer().LogEvent(AnalyticsEvent::LEVEL_LOSE, AnalyticParamKey::LEVEL, levelIndex);
}

// Shared by the overloads that take a map id. They send the same event names as the versions
// without one, so the two forms differ only in the added parameter.
void AnalyticsService::LogLevelEvent(std::string_view name, int levelIndex, int mapId) {
    const std::array parameters{LogParameter(std::string(AnalyticParamKey::LEVEL), std::int64_t{levelIndex}),
                                LogParameter(std::string(AnalyticParamKey::MAP_ID), std::int64_t{mapId})};
    UserLogServer::LogServer().LogEvent(name, parameters);
}

void AnalyticsService::LogEventLevelStart(int levelIndex, int mapId) {
    LogLevelEvent(AnalyticsEvent::LEVEL_START, levelIndex, mapId);
}

void AnalyticsService::LogEventLevelWin(int levelIndex, int mapId) {
    LogLevelEvent(AnalyticsEvent::LEVEL_WIN, levelIndex, mapId);
}

void AnalyticsService::LogEventLevelLose(int levelIndex, int mapId) {
    LogLevelEvent(AnalyticsEvent::LEVEL_LOSE, levelIndex, mapId);
}

// The connection is checked on each call, and a value set while disconnected is dropped here, not
// queued. A caller that needs it recorded has to set it again later.
void AnalyticsService::SetUserProperty(std::string_view name, std::string_view val) {
    if (IRemoteService::Connected()) engine::Platform::Analytics().SetUserProperty(name, val);
}

void AnalyticsService::SetPropertiesTotalSpentAndEarn(int totalSpent, int value) {
    // In 64 bits: the sum or difference of two ints does not always fit in one.
    const std::int64_t spent = totalSpent, v = value;
    // The sign of value picks the property, and the amount is added in both cases. With totalSpent
    // 100, a value of -30 sets "total_spent" to 130 and a value of 30 sets "total_earn" to 130.
    // Zero counts as earning and sets "total_earn" to 100.
    if (value < 0)
        SetUserProperty(UserProperties::TOTAL_SPENT, std::to_string(spent - v));
    else
        SetUserProperty(UserProperties::TOTAL_EARN, std::to_string(spent + v));
}

void AnalyticsService::SetPropertiesDayPlaying(int param) {
    SetUserProperty(UserProperties::DAYS_PLAYING, std::to_string(param));
}

void AnalyticsService::SetPropertiesLevelReach(int param) {
    SetUserProperty(UserProperties::LEVEL_REACH, std::to_string(param));
}

}  // namespace sdk
