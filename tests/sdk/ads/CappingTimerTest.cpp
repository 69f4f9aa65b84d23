/*
 * Checks when enough counted time has passed for an interstitial ad, how the remote service may
 * change that limit, and which ad placements exist. The tests set a plain number as the clock, so
 * limits can be tried exactly, without waiting. A timer starts with 20 seconds and no ad on a
 * loss, and replaces these once, when the service is first seen connected. Values it cannot use
 * are logged and the built-in ones stay. The last test compares the placement table with a full
 * list of names and kinds.
 */
#include "engine/core/Log.h"
#include "sdk/ads/AdPlacements.h"
#include "sdk/ads/CappingTimer.h"
#include "support/sdk/FakeRemoteService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using brimlo::test::FakeRemoteService;
using Data = engine::RemoteValue::Data;

// The keys the timer reads from the service. Its log lines must name them too, so that a bad value
// can be traced to its setting.
constexpr const char* kCapping = "config_brimlo_capping_time";
constexpr const char* kLose = "config_brimlo_show_inter_when_lose";

// A timer on a hand-driven real-time clock.
class Capping : public ::testing::Test {
protected:
    // The timer keeps a pointer to remote and a clock that reads this fixture's now, so it must
    // not outlive the fixture. The tests hold it in a local variable, which goes first.
    std::unique_ptr<sdk::CappingTimer> Make() {
        return std::make_unique<sdk::CappingTimer>(&remote, [this] { return now; });
    }
    double now = 0.0;
    FakeRemoteService remote;
    engine::LogCapture log;
};

TEST_F(Capping, RefusedAtExactlyTheCappingTimeAndPassedJustAfter) {
    auto timer = Make();
    now = 5.0;
    timer->Start();
    now = 25.0;
    // Despite the name, true means the wait is over and an ad may show. Here 25 - 5 = 20 is
    // exactly the limit, which is still refused.
    EXPECT_FALSE(timer->IsInterstitialCapped());
    // The next number a double can hold after 25, which shows that the comparison is strictly
    // greater and has no margin.
    now = std::nextafter(25.0, 26.0);
    EXPECT_TRUE(timer->IsInterstitialCapped());
}

TEST_F(Capping, NothingCountsBeforeTheStopwatchStarts) {
    auto timer = Make();
    now = 1000.0;
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FALSE(timer->IsInterstitialCapped());
}

TEST_F(Capping, AfterAShowRefusedUntilPauseAndResumeHowEverLongTheWait) {
    auto timer = Make();
    timer->Start();
    now = 30.0;
    ASSERT_TRUE(timer->IsInterstitialCapped());
    timer->Reset();  // what the adapter does when it starts a show
    EXPECT_FALSE(timer->IsRunning());
    now = 10000.0;
    // Reset both clears the time and halts the stopwatch, so however far the clock moves, nothing
    // is counted until the next Start.
    EXPECT_FALSE(timer->IsInterstitialCapped());
    // The stopwatch is already halted, so this Stop must change nothing. The Start after it counts
    // from 10000, which puts the limit at 10020.
    timer->Stop();   // the ad covers the game: paused
    timer->Start();  // closed: resumed, counting from zero
    now = 10020.0;
    EXPECT_FALSE(timer->IsInterstitialCapped());
    now = 10020.5;
    EXPECT_TRUE(timer->IsInterstitialCapped());
}

TEST_F(Capping, BackgroundTimeDoesNotCount) {
    auto timer = Make();
    timer->Start();
    now = 15.0;
    timer->Stop();
    now = 500.0;
    // While stopped, the time counted so far is kept and the clock's move from 15 to 500 is
    // ignored.
    EXPECT_DOUBLE_EQ(timer->elapsedSeconds(), 15.0);
    timer->Start();
    // If this restarted the count, the 15 seconds already kept would be lost. Instead 15 + 5 gives
    // 20 at 505.
    timer->Start();  // starting a running stopwatch changes nothing
    now = 505.0;
    EXPECT_DOUBLE_EQ(timer->elapsedSeconds(), 20.0);
    EXPECT_FALSE(timer->IsInterstitialCapped());
    now = 505.25;
    EXPECT_TRUE(timer->IsInterstitialCapped());
}

TEST_F(Capping, NeverConnectedKeepsTheBuiltInValues) {
    remote.Set(kCapping, 0.0);
    remote.Set(kLose, true);
    auto timer = Make();
    EXPECT_EQ(timer->cappingTime(), 20.0f);
    EXPECT_FALSE(timer->IsShowInterWhenLose());
    // Values are waiting in the service, but it has not connected, so the timer must not even ask
    // for them.
    EXPECT_EQ(remote.reads, 0);
    // A null service is allowed and leaves the built-in values in force.
    sdk::CappingTimer withoutService(nullptr, [this] { return now; });
    EXPECT_EQ(withoutService.cappingTime(), 20.0f);
    EXPECT_FALSE(withoutService.IsShowInterWhenLose());
}

TEST_F(Capping, RemoteZeroPassesAsSoonAsAnyTimeIsCounted) {
    remote.Set(kCapping, 0.0);
    auto timer = Make();
    remote.connected.SetValue(true);
    EXPECT_EQ(timer->cappingTime(), 0.0f);
    timer->Start();
    // No time has been counted yet, and 0 is not greater than 0, so even a limit of zero refuses
    // at the very start.
    EXPECT_FALSE(timer->IsInterstitialCapped());
    now = 1e-6;
    EXPECT_TRUE(timer->IsInterstitialCapped());
}

TEST_F(Capping, RemoteValuesAreReadOnceWhenTheFlagFirstTurnsTrue) {
    remote.Set(kCapping, 35.0);
    remote.Set(kLose, true);
    auto timer = Make();
    EXPECT_FALSE(timer->remoteValuesRead());
    remote.connected.SetValue(true);
    EXPECT_EQ(timer->cappingTime(), 35.0f);
    EXPECT_TRUE(timer->IsShowInterWhenLose());
    // One read for each of the two keys.
    EXPECT_EQ(remote.reads, 2);
    // Later values and flag changes are ignored.
    remote.Set(kCapping, 5.0);
    remote.Set(kLose, false);
    remote.connected.SetValue(false);
    remote.connected.SetValue(true);
    // Covers both ways a second notice could arrive: a real change from false to true, and a
    // forced notice with the same value.
    remote.connected.SetValueAndForceNotify(true);
    EXPECT_EQ(timer->cappingTime(), 35.0f);
    EXPECT_TRUE(timer->IsShowInterWhenLose());
    EXPECT_EQ(remote.reads, 2);
}

TEST_F(Capping, AlreadyConnectedIsReadAtConstruction) {
    remote.connected.SetValue(true);
    remote.Set(kCapping, std::string("12.5"));  // numbers may come as text
    remote.Set(kLose, std::string("true"));
    auto timer = Make();
    EXPECT_EQ(timer->cappingTime(), 12.5f);
    EXPECT_TRUE(timer->IsShowInterWhenLose());
    remote.connected.SetValueAndForceNotify(true);
    // The read at construction uses up the single chance, so the forced notice adds nothing to the
    // count.
    EXPECT_EQ(remote.reads, 2);
}

TEST_F(Capping, AbsentRemoteValuesKeepTheBuiltInOnesQuietly) {
    auto timer = Make();
    remote.connected.SetValue(true);
    EXPECT_EQ(timer->cappingTime(), 20.0f);
    EXPECT_FALSE(timer->IsShowInterWhenLose());
    // An absent key is normal and goes unreported, unlike a value that is present but cannot be
    // used.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Capping, UnusableRemoteValuesAreNamedAndTheDefaultsStay) {
    const double inf = std::numeric_limits<double>::infinity();
    // One pair of bad values, one for each key. The shown text is how the log must print the
    // capping value, with quotes around it when it came as text.
    struct Case {
        Data capping;
        Data lose;
        const char* shown;
    };
    // The capping values cover text that is no number, a boolean, not-a-number, a negative, one
    // too large, infinity and a number with a trailing letter. The lose values include plain
    // numbers and spellings such as "yes" and "TRUE", none of which counts as a boolean.
    const Case cases[] = {
        {std::string("abc"), 1.0, "\"abc\""},
        {true, std::string("yes"), "true"},
        {std::nan(""), std::string("1"), "nan"},
        {-1.0, 0.0, "-1"},
        {1e9, std::string(""), "1000000000"},
        {inf, std::string("TRUE"), "inf"},
        {std::string("20s"), 2.0, "\"20s\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A fresh service for each case, as a timer reads its values only once. It is declared
        // before the timer and so outlives it.
        FakeRemoteService service;
        service.Set(kCapping, c.capping);
        service.Set(kLose, c.lose);
        log.Clear();
        sdk::CappingTimer timer(&service, [this] { return now; });
        service.connected.SetValue(true);
        EXPECT_EQ(timer.cappingTime(), 20.0f);
        EXPECT_FALSE(timer.IsShowInterWhenLose());
        // The default for a loss is false, so a value wrongly read as false would pass the check
        // above. The second log line is what proves it was refused.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_NE(log.Lines()[0].text.find(kCapping), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.shown), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[1].text.find(kLose), std::string::npos) << log.Lines()[1].text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(Capping, ATimerGoneBeforeTheConnectionLeavesNoListenerBehind) {
    remote.Set(kCapping, 1.0);
    // The timer is created and destroyed in this one statement, before the service connects.
    Make().reset();
    remote.connected.SetValue(true);  // would reach a dead timer if the subscription outlived it
    EXPECT_EQ(remote.reads, 0);
}

TEST(AdPlacementTable, EveryPlacementNameAndKind) {
    using sdk::AdsType;
    const std::pair<const char*, AdsType::Value> expected[] = {
        {"level_win", AdsType::INTERSTITIAL},     {"level_lose", AdsType::INTERSTITIAL},
        {"back_to_lobby", AdsType::INTERSTITIAL}, {"skip_level", AdsType::VIDEO_REWARD},
        {"enable_tip_line", AdsType::VIDEO_REWARD}, {"reward_theme", AdsType::VIDEO_REWARD},
        {"reward_skin", AdsType::VIDEO_REWARD},
    };
    // Equal sizes, together with finding each listed name below, mean the table holds nothing
    // beyond this list. A new placement must be added here as well.
    ASSERT_EQ(sdk::AdPlacements::All().size(), std::size(expected));
    for (const auto& [name, kind] : expected) {
        const sdk::AdPlacement* p = sdk::AdPlacements::Find(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->kind, kind) << name;
    }
    // An unknown name gives null and not some default placement, so callers have to check.
    EXPECT_EQ(sdk::AdPlacements::Find("next_level"), nullptr);
}

}  // namespace
