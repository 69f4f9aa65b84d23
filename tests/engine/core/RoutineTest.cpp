/*
 * Checks how coroutines started on a component advance with the frames, and what ends them.
 * Starting one runs it up to its first wait; after that the driver's frames resume it until it
 * returns, throws, or its host is deactivated, destroyed or told to stop. Timed callbacks through
 * Invoke are covered at the end.
 */
#include "engine/core/Coroutine.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using engine::Coroutine;
using engine::GameObject;

// Adds nothing of its own; coroutines and timed calls just need a component to belong to.
class Host : public engine::Component {};

class Routines : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<std::string> steps;
};

TEST_F(Routines, FirstStepRunsInsideStartThenOnePerFrame) {
    // Kept in a named variable on purpose: the captures live in the lambda object and not in the
    // coroutine, so a temporary would be gone by the time the second step runs.
    auto body = [this]() -> Coroutine {
        steps.push_back("first");
        co_await engine::NextFrame{};
        steps.push_back("second");
        co_await engine::NextFrame{};
        steps.push_back("third");
    };
    host->StartCoroutine(body());
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    driver.Frame();
    EXPECT_EQ(steps.size(), 2u);
    driver.Frame();
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(engine::Runtime::Get().routines.RunningCount(), 0u);
}

TEST_F(Routines, ARoutineThatEndsInItsFirstStepIsOverWhenStartReturns) {
    auto body = [this]() -> Coroutine {
        steps.push_back("only");
        co_return;
    };
    EXPECT_EQ(host->StartCoroutine(body()), 0u) << "no id for a routine that has already ended";
    EXPECT_EQ(steps, (std::vector<std::string>{"only"}));
    EXPECT_EQ(engine::Runtime::Get().routines.RunningCount(), 0u);
}

TEST_F(Routines, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    double gameDone = -1, realDone = -1;
    auto game = [&]() -> Coroutine {
        co_await engine::WaitForSeconds(1.0);
        gameDone = engine::Time::unscaledTime();
    };
    auto real = [&]() -> Coroutine {
        co_await engine::WaitForSecondsRealtime(1.0);
        realDone = engine::Time::unscaledTime();
    };
    engine::Time::SetTimeScale(0.5f);
    host->StartCoroutine(game());
    host->StartCoroutine(real());
    // 150 frames of 0.02 s make 3 s of real time and, at half speed, 1.5 s of game time. The game
    // wait of 1 s therefore ends at 2 s on the unscaled clock.
    for (int i = 0; i < 150; ++i) driver.Frame(0.02);
    EXPECT_NEAR(realDone, 1.0, 1e-6);
    EXPECT_NEAR(gameDone, 2.0, 1e-6);
}

TEST_F(Routines, WaitUntilAndNestedRoutines) {
    bool flag = false;
    auto inner = [&]() -> Coroutine {
        steps.push_back("inner start");
        co_await engine::WaitUntil([&] { return flag; });
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Coroutine {
        co_await inner();
        steps.emplace_back("outer after inner");
    };
    host->StartCoroutine(outer());
    driver.Frames(3);
    // The inner routine's first step already runs while the outer one is being started.
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start"}));
    flag = true;
    driver.Frame();
    // One frame carries the end of the inner routine and the rest of the outer one.
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
}

TEST_F(Routines, StopOnDeactivationDestructionAndStopAll) {
    int ticks = 0;
    auto forever = [&]() -> Coroutine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    host->StartCoroutine(forever());
    driver.Frames(2);
    // One tick inside the start and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    driver.Frames(2);
    EXPECT_EQ(ticks, 3);

    host->gameObject().SetActive(true);
    host->StartCoroutine(forever());
    host->StopAllCoroutines();
    driver.Frames(2);
    // Reactivating the host does not bring the earlier routine back. The single new tick is the
    // first step of the routine started and stopped just above.
    EXPECT_EQ(ticks, 4);

    host->StartCoroutine(forever());
    engine::Destroy(&host->gameObject());
    driver.Frames(2);
    // Again only the first step counts, as the host is destroyed before a frame can resume the
    // routine.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(engine::Runtime::Get().routines.RunningCount(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsAnErrorLine) {
    host->gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Coroutine {
        ran = true;
        co_return;
    };
    EXPECT_EQ(host->StartCoroutine(body()), 0u);
    // Calling the body only creates the coroutine; its first step belongs to the start, which is
    // refused here.
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    auto body = [&]() -> Coroutine {
        // Waiting first moves the throw out of StartCoroutine and into a frame, where the loop has
        // to deal with it.
        co_await engine::NextFrame{};
        throw std::runtime_error("content missing");
        steps.push_back("never");
    };
    host->StartCoroutine(body());
    driver.Frames(2);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains("content missing", engine::LogLevel::Error));
    EXPECT_EQ(engine::Runtime::Get().routines.RunningCount(), 0u);
}

TEST_F(Routines, InvokeRunsOnALaterFrameRepeatingUntilCancelled) {
    int once = 0, repeats = 0;
    host->Invoke([&] { ++once; }, 0.0f);
    // Even with no delay, the call waits for a frame and does not run inside Invoke.
    EXPECT_EQ(once, 0);
    driver.Frame();
    EXPECT_EQ(once, 1);
    host->InvokeRepeating("tick", [&] { ++repeats; }, 0.1f, 0.1f);
    EXPECT_TRUE(host->IsInvoking("tick"));
    driver.Seconds(0.35);
    // Due at 0.1, 0.2 and 0.3 s; the next would come at 0.4 s, after the 0.35 s run.
    EXPECT_EQ(repeats, 3);
    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    driver.Seconds(0.5);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
}

}  // namespace
