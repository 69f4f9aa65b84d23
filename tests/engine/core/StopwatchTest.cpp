/*
 * Takes one stopwatch through start, stop, reset and restart over frames of chosen length, each
 * reading telling which frames were counted.
 */
#include "engine/core/Stopwatch.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;

class StopwatchOnTheLoop : public EngineFixture {};

TEST_F(StopwatchOnTheLoop, CountsRealTimeWhileRunningOnly) {
    engine::Stopwatch watch;
    driver.Frame(1.0);
    EXPECT_EQ(watch.ElapsedSeconds(), 0.0);
    watch.Start();
    driver.Frame(2.0);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 2.0);
    watch.Stop();
    driver.Frame(5.0);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 2.0);
    // Starting again resumes the old total: 2.0 + 0.5 gives 2.5, and the 5.0 spent stopped is left
    // out.
    watch.Start();
    driver.Frame(0.5);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 2.5);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    driver.Frame(1.0);
    EXPECT_EQ(watch.ElapsedSeconds(), 0.0);
    watch.Restart();
    driver.Frame(0.25);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 0.25);
}

}  // namespace
