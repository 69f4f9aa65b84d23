/*
 * Checks how the headless driver turns a length in seconds into whole frames, and which lengths it
 * refuses. The frame counter belongs to the engine rather than to a driver, so the fixture resets
 * the engine around each test, and the helper measures a run by the difference in that counter.
 */
#include "engine/core/Errors.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/modules/EngineReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::HeadlessDriver;

class HeadlessDriverSeconds : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }

    // Frames Seconds(seconds) ran.
    static std::int64_t FramesRun(HeadlessDriver& driver, double seconds) {
        const std::int64_t before = engine::Time::frameCount();
        driver.Seconds(seconds);
        return engine::Time::frameCount() - before;
    }
};

TEST_F(HeadlessDriverSeconds, StepsByFrameCountSoLongRunsDoNotDrift) {
    HeadlessDriver driver(1.0 / 60.0);
    // Far from zero the clock's last bits are coarse; adding the frame time up lost a frame here.
    driver.Frame(1e5);
    EXPECT_EQ(FramesRun(driver, 100.0), 6000);
    EXPECT_EQ(FramesRun(driver, 1000.0), 60000);
}

TEST_F(HeadlessDriverSeconds, RoundsToTheNearestFrame) {
    HeadlessDriver driver(0.1);
    // The cases share one driver, so each starts at the clock time the last one left. With 0.1 s
    // frames, 0.26 s is 2.6 frames and gives 3, while 2.34 s is 23.4 and gives 23.
    const struct {
        double seconds;
        std::int64_t frames;
    } cases[] = {{0.0, 0}, {0.04, 0}, {0.06, 1}, {0.26, 3}, {1.0, 10}, {2.34, 23}};
    for (const auto& c : cases) {
        EXPECT_EQ(driver.FramesFor(c.seconds), c.frames) << c.seconds;
        EXPECT_EQ(FramesRun(driver, c.seconds), c.frames) << c.seconds;
    }
}

TEST_F(HeadlessDriverSeconds, RefusesLengthsThatAreNoLengthOfTime) {
    HeadlessDriver driver;
    // 1e300 is finite, so a check for infinity and NaN alone would let it through.
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_THROW(driver.Seconds(bad), engine::InvalidOperationError) << bad;
    }
    EXPECT_EQ(engine::Time::frameCount(), 0) << "a refused length runs nothing";
    for (double bad : {0.0, -0.5, std::nan("")}) EXPECT_THROW(HeadlessDriver{bad}, engine::InvalidOperationError) << bad;
}

}  // namespace
