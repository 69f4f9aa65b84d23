#include "sdk/analytics/AnalyticsRevenueAds.h"
#include "sdk/analytics/AnalyticsService.h"
#include "support/sdk/FakeRemoteService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnalyticsParameter;
using Values = std::vector<std::pair<std::string, std::string>>;

// GoogleTest builds a new fixture object for each test, so records and the connected flag do not
// carry over from one test to the next.
class Analytics : public ::testing::Test {
protected:
    brimlo::test::ServiceScope services;
    // A reference into services, so services has to be declared first: members are initialised in
    // declaration order.
    brimlo::test::RecordingAnalytics& sent = services.analytics;
};

// The two destinations get the same facts in different forms. Attribution receives string pairs,
// so level 7 arrives as "7", while the event log receives typed parameters and keeps it as a
// 64-bit integer.
TEST_F(Analytics, AnInterstitialShowGoesToBothDestinationsOnceConnected) {
    services.remote.connected.SetValue(true);
    sdk::AnalyticsService::LogEventInterstitialShow(7, "level_win");
    ASSERT_EQ(sent.attributed.size(), 1u);
    EXPECT_EQ(sent.attributed[0].name, "interstitial_show");
    EXPECT_EQ(sent.attributed[0].values, (Values{{"level", "7"}, {"placement", "level_win"}}));
    ASSERT_EQ(sent.events.size(), 1u);
    EXPECT_EQ(sent.events[0].name, "interstitial_show");
    EXPECT_EQ(sent.events[0].params, (std::vector{AnalyticsParameter("level", std::int64_t{7}),
                                                  AnalyticsParameter("placement", std::string("level_win"))}));
}

TEST_F(Analytics, BeforeTheConnectionOnlyAttributionHearsOfAShow) {
    // Level 0 is a real value here: it is sent as "0" rather than being left out as if no level
    // were known.
    sdk::AnalyticsService::LogEventRewardedVideoShow(0, "reward_skin");
    ASSERT_EQ(sent.attributed.size(), 1u);
    EXPECT_EQ(sent.attributed[0].name, "rewarded_video_show");
    EXPECT_EQ(sent.attributed[0].values, (Values{{"level", "0"}, {"placement", "reward_skin"}}));
    EXPECT_TRUE(sent.events.empty());
}

TEST_F(Analytics, AppOpenShowCarriesNoParameters) {
    services.remote.connected.SetValue(true);
    sdk::AnalyticsService::LogEventAppOpenAdsShow();
    // The ASSERT on the size guards the indexing below it. An EXPECT would carry on and read
    // element 0 of an empty vector.
    ASSERT_EQ(sent.attributed.size(), 1u);
    EXPECT_EQ(sent.attributed[0].name, "app_open_ads_show");
    EXPECT_TRUE(sent.attributed[0].values.empty());
    ASSERT_EQ(sent.events.size(), 1u);
    EXPECT_EQ(sent.events[0].name, "app_open_ads_show");
    EXPECT_TRUE(sent.events[0].params.empty());
}

TEST_F(Analytics, LevelEventsCarryTheLevelAsAnInteger) {
    services.remote.connected.SetValue(true);
    sdk::AnalyticsService::LogEventLevelStart(3);
    sdk::AnalyticsService::LogEventLevelWin(3);
    // The losing event uses level 4 while the others use 3, so the parameter check below can only
    // pass with the value given to this call.
    sdk::AnalyticsService::LogEventLevelLose(4);
    ASSERT_EQ(sent.events.size(), 3u);
    EXPECT_EQ(sent.events[0].name, "level_start");
    EXPECT_EQ(sent.events[1].name, "level_win");
    EXPECT_EQ(sent.events[2].name, "level_lose");
    EXPECT_EQ(sent.events[2].params, std::vector{AnalyticsParameter("level", std::int64_t{4})});
    EXPECT_TRUE(sent.attributed.empty());
}

TEST_F(Analytics, LevelEventsFromPlayAlsoNameTheMap) {
    // This call uses its own level and map so that it would be recognisable later. The count of
    // three after connecting shows that an early event is discarded, not queued and delivered once
    // the connection arrives.
    sdk::AnalyticsService::LogEventLevelStart(2, 77);
    EXPECT_TRUE(sent.events.empty()) << "dropped before the connection, as every event-log copy is";
    services.remote.connected.SetValue(true);
    // Map ids may be negative, and the sign must survive the widening to 64 bits.
    sdk::AnalyticsService::LogEventLevelStart(41, -1449824091);
    sdk::AnalyticsService::LogEventLevelWin(41, -1449824091);
    sdk::AnalyticsService::LogEventLevelLose(41, -1449824091);
    ASSERT_EQ(sent.events.size(), 3u);
    const std::vector params{AnalyticsParameter("level", std::int64_t{41}),
                             AnalyticsParameter("map_id", std::int64_t{-1449824091})};
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [i, name] : {std::pair{0, "level_start"}, {1, "level_win"}, {2, "level_lose"}}) {
        EXPECT_EQ(sent.events[i].name, name);
        EXPECT_EQ(sent.events[i].params, params) << name;
    }
    EXPECT_TRUE(sent.attributed.empty());
}

TEST_F(Analytics, UserPropertiesOnlyWhileConnected) {
    sdk::AnalyticsService::SetPropertiesLevelReach(5);
    EXPECT_TRUE(sent.properties.empty());
    services.remote.connected.SetValue(true);
    // The sign of the second argument picks the property, and its magnitude is added to the first.
    // With 100 and -30 the call reports total_spent 130, with 100 and 30 total_earn 130, and a
    // change of 0 counts as earning, giving total_earn 100.
    sdk::AnalyticsService::SetPropertiesTotalSpentAndEarn(100, -30);
    sdk::AnalyticsService::SetPropertiesTotalSpentAndEarn(100, 30);
    sdk::AnalyticsService::SetPropertiesTotalSpentAndEarn(100, 0);
    sdk::AnalyticsService::SetPropertiesDayPlaying(2);
    sdk::AnalyticsService::SetPropertiesLevelReach(9);
    // No overflow at the ends of the int range.
    sdk::AnalyticsService::SetPropertiesTotalSpentAndEarn(std::numeric_limits<int>::max(),
                                                          std::numeric_limits<int>::min());
    // The early level_reach of 5 is absent, so properties set before the connection are not
    // replayed. The last entry is 2147483647 + 2147483648 = 4294967295, which needs arithmetic
    // wider than a 32-bit int. Entries are kept in call order, and repeated names are separate
    // entries.
    EXPECT_EQ(sent.properties, (Values{{"total_spent", "130"},
                                       {"total_earn", "130"},
                                       {"total_earn", "100"},
                                       {"days_playing", "2"},
                                       {"level_reach", "9"},
                                       {"total_spent", "4294967295"}}));
}

// Gives every field used below a distinct value, so that a swapped mapping shows up in the
// comparison.
engine::ImpressionData Impression() {
    engine::ImpressionData d;
    d.adNetwork = "network_a";
    d.adUnit = "rewarded_video";
    d.country = "DE";
    d.placement = "skip_level";
    d.instanceName = "Bidding";
    d.revenue = 0.0125;
    return d;
}

TEST_F(Analytics, RevenueEventHasItsEightParametersEvenWhenNotConnected) {
    sdk::AnalyticsRevenueAds::SendEventRealtime(Impression());
    ASSERT_EQ(sent.events.size(), 1u);
    EXPECT_EQ(sent.events[0].name, "ad_Impression_ironsource");
    using P = AnalyticsParameter;
    // The network becomes ad_source, the ad unit ad_unit_name, and the instance name ad_format.
    // Platform and currency are not taken from the impression set up above. The revenue stays a
    // double, so 0.0125 is compared without passing through text.
    EXPECT_EQ(sent.events[0].params,
              (std::vector{P("ad_platform", std::string("iron_source")), P("ad_source", std::string("network_a")),
                           P("ad_unit_name", std::string("rewarded_video")), P("currency", std::string("USD")),
                           P("value", 0.0125), P("placement", std::string("skip_level")),
                           P("country_code", std::string("DE")), P("ad_format", std::string("Bidding"))}));
    EXPECT_TRUE(sent.attributed.empty());
}

TEST_F(Analytics, RevenueWithoutAUsableValueIsSentWithoutOne) {
    // Three forms of unusable revenue: absent, not a number, and infinite. In each case the event
    // still goes out, and just its value parameter is withheld.
    for (std::optional<double> revenue : {std::optional<double>{}, std::optional<double>{std::nan("")},
                                          std::optional<double>{std::numeric_limits<double>::infinity()}}) {
        // Each pass expects exactly one event, so the one recorded by the previous pass has to go.
        sent.events.clear();
        auto d = Impression();
        d.revenue = revenue;
        sdk::AnalyticsRevenueAds::SendEvent(d);
        ASSERT_EQ(sent.events.size(), 1u);
        // Seven is the full set of eight less "value". The loop below confirms that this is the
        // one missing.
        EXPECT_EQ(sent.events[0].params.size(), 7u);
        for (const auto& p : sent.events[0].params) EXPECT_NE(p.name, "value");
    }
}

}  // namespace
