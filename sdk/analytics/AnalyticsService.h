#pragma once
// Turns game happenings into analytics events, install-attribution events and user properties.
#include <string_view>

namespace sdk {

class AnalyticsService {
public:
    // Ad shows: to install attribution always, and through the event log (delivered while the
    // remote service is connected).
    static void LogEventInterstitialShow(int levelIndex, std::string_view placement);
    static void LogEventRewardedVideoShow(int levelIndex, std::string_view placement);
    static void LogEventAppOpenAdsShow();

    // Level events, through the event log.
    static void LogEventLevelStart(int levelIndex);
    static void LogEventLevelWin(int levelIndex);
    static void LogEventLevelLose(int levelIndex);
    // The same events as play reports them: the level number shown and the id of the map played.
    static void LogEventLevelStart(int levelIndex, int mapId);
    static void LogEventLevelWin(int levelIndex, int mapId);
    static void LogEventLevelLose(int levelIndex, int mapId);

    // User properties reach the analytics service only while the remote service is connected.
    static void SetUserProperty(std::string_view name, std::string_view val);
    // A negative `value` is spending: "total_spent" = totalSpent - value; otherwise earning:
    // "total_earn" = totalSpent + value.
    static void SetPropertiesTotalSpentAndEarn(int totalSpent, int value);
    static void SetPropertiesDayPlaying(int param);
    static void SetPropertiesLevelReach(int param);

private:
    static void LogAdShow(std::string_view name, int levelIndex, std::string_view placement);
    static void LogLevelEvent(std::string_view name, int levelIndex, int mapId);
};

}  // namespace sdk
