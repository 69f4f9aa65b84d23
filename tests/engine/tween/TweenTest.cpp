/*
 * Checks values that change over time: scales, positions, angles and plain floats driven towards a
 * goal by Tweens. A test starts tweens on the fixture's object, steps the driver, where a plain
 * Frame lasts 1/60 s, and compares the values reached and the callbacks made. Ends are mostly
 * compared exactly, points on the way with a tolerance or a range. The handle returned by a start
 * can end its tween early and goes inactive when the tween ends; an active count of zero shows
 * that no tween is left running.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using namespace engine;

class TweenTest : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        driver.Frame();  // a running clock: every test starts one frame in
        go = GameObject::Create("Target");
    }
    GameObject* go = nullptr;
};

TEST(EaseTest, KnownPointsAndExactEnds) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked points: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InBack at 0.5 is below zero
    // because that ease first pulls back from the goal.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease);
    // Walks the enum by number, so an ease placed after InOutBack would not be covered. The ends
    // must be exact, not near, for a tween to land on its goal.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(EaseFromName("InSine", parsed));
    EXPECT_EQ(parsed, Ease::InSine);
    EXPECT_FALSE(EaseFromName("Bouncy", parsed));
}

TEST_F(TweenTest, ReachesTheEndExactlyAndCompletesOnce) {
    go->transform().SetLocalScale(glm::vec3(0.7f));
    int completed = 0;
    Tween t = Tweens::Scale(go->transform(), 1.3f, 0.5f).SetEase(Ease::InSine).OnComplete([&] { ++completed; });
    // 15 frames are 0.25 s, half of the tween's 0.5 s; the next 15 bring it to its end.
    driver.Frames(15);
    EXPECT_GT(go->transform().localScale().x, 0.7f);
    EXPECT_LT(go->transform().localScale().x, 1.3f);
    EXPECT_TRUE(t.IsActive());
    driver.Frames(15);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.3f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Extra frames would show a second completion call if an ended tween were still being run.
    driver.Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoEndsExactlyWhereItStarted) {
    // The goal's pulse: to 1.25 over 0.25 s, two loops back and forth.
    const glm::vec3 start(0.7f, 0.9f, 1.1f);
    go->transform().SetLocalScale(start);
    int steps = 0, completed = 0;
    Tweens::Scale(go->transform(), 1.25f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] {
            ++completed;
            EXPECT_EQ(steps, 2);  // the last step's callback comes first
        });
    // Each leg counts as a loop: after 0.25 s the scale is the uniform goal, after 0.5 s the
    // uneven start again, which has to be remembered since the goal holds no trace of it.
    driver.Frames(15);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.25f));
    EXPECT_EQ(steps, 1);
    driver.Frames(15);
    EXPECT_EQ(go->transform().localScale(), start);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessYoyoCallsEveryLegAndCrossesSeveralInOneFrame) {
    go->transform().SetPosition({0, 0, 0});
    // Records x as the callback sees it. A leg's end is put in place before its callback, so exact
    // ends are recorded even when the frame itself stops further on.
    std::vector<float> legEnds;
    Tween t = Tweens::Move(go->transform(), {4, 2, 0}, 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { legEnds.push_back(go->transform().position().x); });
    driver.Frames(60);  // 1 s: two legs
    EXPECT_EQ(legEnds, (std::vector<float>{4.0f, 0.0f}));
    driver.Frame(0.3);  // 1.3 s: a third leg partly done (the game clips long frames at 1/3 s)
    driver.Frame(0.3);  // 1.6 s: the third leg ended at x = 4
    ASSERT_EQ(legEnds.size(), 3u);
    EXPECT_EQ(legEnds[2], 4.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 3);
    // At 1.6 s the fourth leg is 0.1 s old, so x is on its way back from 4.
    const float x = go->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 4.0f);
}

TEST_F(TweenTest, AFrameDoesConstantWorkWhateverTheDuration) {
    // An endless yoyo of a nanosecond passed sixteen million loop ends a frame, one by one.
    go->transform().SetPosition({0, 0, 0});
    int steps = 0;
    Tween endless = Tweens::Move(go->transform(), {4, 0, 0}, 1e-9f)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnStepComplete([&] { ++steps; });
    for (int frame = 0; frame < 3; ++frame) {
        steps = 0;
        driver.Frame();
        // The bounds show that nearly all loop ends passed in a frame get no callback, while at
        // least one still does.
        EXPECT_LE(steps, 6) << "frame " << frame;
        EXPECT_GE(steps, 1) << "frame " << frame;
    }
    EXPECT_TRUE(endless.IsActive());
    const float x = go->transform().position().x;
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 4.0f);

    // Counted loops still end where they would have, in one frame, with their completion.
    float restart = 0.0f, incremental = 0.0f, yoyo = 0.0f;
    bool done = false;
    // 1000 loops of a microsecond take 1 ms, well within one frame of about 16.7 ms.
    Tweens::Float(go, [&] { return restart; }, [&](float v) { restart = v; }, 10.0f, 1e-6f)
        .SetLoops(1000, LoopType::Restart);
    Tweens::Float(go, [&] { return incremental; }, [&](float v) { incremental = v; }, 1.0f, 1e-6f)
        .SetLoops(1000, LoopType::Incremental);
    // An odd number of yoyo legs ends at the goal, 2; an even number would end at the start.
    Tween odd = Tweens::Float(go, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 2.0f, 1e-6f)
                    .SetLoops(1001, LoopType::Yoyo)
                    .OnComplete([&] { done = true; });
    driver.Frame();
    EXPECT_EQ(restart, 10.0f);
    EXPECT_EQ(incremental, 1000.0f);
    EXPECT_EQ(yoyo, 2.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(odd.IsActive());
}

TEST_F(TweenTest, RestartJumpsBackAndIncrementalAccumulates) {
    float restart = 0.0f, incremental = 0.0f;
    Tweens::Float(go, [&] { return restart; }, [&](float v) { restart = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    Tweens::Float(go, [&] { return incremental; }, [&](float v) { incremental = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    driver.Frames(90);  // 1.5 s: half-way through the second loop
    // Restart begins again from 0 and is half-way to 10; incremental has the first loop's 10
    // behind it, so 10 + 5 = 15.
    EXPECT_NEAR(restart, 5.0f, 1e-3f);
    EXPECT_NEAR(incremental, 15.0f, 1e-3f);
    driver.Frames(90);
    EXPECT_EQ(restart, 10.0f);
    EXPECT_EQ(incremental, 30.0f);
}

TEST_F(TweenTest, RotationsTakeTheShortestWayOrSpinOn) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfway, end;
    };
    // In the first row the plain difference is -340 and the short way +20, so the angle ends at
    // 190 and not at -170. Beyond360 keeps both full turns, and Add takes the 90 as an amount: 30
    // + 90 = 120.
    const Case cases[] = {
        {170.0f, -170.0f, RotateMode::Shortest, 180.0f, 190.0f},  // across the seam, not back round
        {0.0f, -180.0f, RotateMode::Shortest, -90.0f, -180.0f},   // half a turn keeps its sign
        {0.0f, 270.0f, RotateMode::Shortest, -45.0f, -90.0f},
        {0.0f, 720.0f, RotateMode::Beyond360, 360.0f, 720.0f},
        {30.0f, 90.0f, RotateMode::Add, 75.0f, 120.0f},
    };
    for (const Case& c : cases) {
        // The lambdas refer to this pass's angle, so the tween has to end within the pass; 60
        // frames are its full 1 s.
        float angle = c.from;
        Tweens::Angle(go, [&] { return angle; }, [&](float a) { angle = a; }, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        driver.Frames(30);
        EXPECT_NEAR(angle, c.halfway, 1e-2f) << c.from << " -> " << c.to;
        driver.Frames(30);
        EXPECT_NEAR(angle, c.end, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenTest, EndlessIncrementalSpinOfATransform) {
    // The popup's light: to -180 the shortest way, each loop continuing where the last ended.
    float lastSet = 0.0f;
    int loops = 0;
    Tweens::Rotate(go->transform(), -180.0f, 1.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnStepComplete([&] {
        ++loops;
        lastSet = go->transform().angle();
    });
    driver.Frames(45);  // 0.75 s
    EXPECT_NEAR(go->transform().angle(), -90.0f, 0.1f);
    driver.Frames(45);
    EXPECT_EQ(loops, 1);
    // Half a turn may read as 180 or -180, so the sign is left out.
    EXPECT_NEAR(std::abs(lastSet), 180.0f, 1e-3f);
    driver.Frames(45);  // 2.25 s: three quarters of a turn, still going the negative way
    // The spin has come to -270 by now, which reads as 90.
    EXPECT_NEAR(go->transform().angle(), 90.0f, 0.1f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItStarts) {
    go->transform().SetLocalScale(glm::vec3(1.0f));
    Tweens::Scale(go->transform(), 2.0f, 0.5f).SetEase(Ease::Linear).SetDelay(1.0f);
    driver.Frames(30);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.0f));
    go->transform().SetLocalScale(glm::vec3(1.5f));  // changed during the delay: the tween starts here
    driver.Frames(30);                                 // 1.0 s: the delay has just run out
    driver.Frames(15);
    // Half of the 0.5 s has run from 1.5 to 2, giving 1.75; a start read when the tween was made
    // would give 1.5.
    EXPECT_NEAR(go->transform().localScale().x, 1.75f, 1e-3f);
    driver.Frames(15);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    go->transform().SetLocalScale(glm::vec3(1.0f));
    GameObject* other = GameObject::Create("Other");
    int completedA = 0, completedB = 0;
    Tween a = Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++completedA; });
    Tween b = Tweens::Scale(other->transform(), 3.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completedB; });
    driver.Frames(30);
    const glm::vec3 midway = go->transform().localScale();
    a.Kill();
    // Kill(true) jumps to the end and calls OnComplete; a plain Kill leaves the value where it is
    // and calls nothing.
    b.Kill(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);
    EXPECT_EQ(other->transform().localScale(), glm::vec3(1.0f));  // a yoyo's end is its start
    driver.Frames(60);
    EXPECT_EQ(go->transform().localScale(), midway);
    EXPECT_EQ(completedA, 0);
    a.Kill(true);  // inert once ended
    EXPECT_EQ(completedA, 0);

    // An endless tween completes at the end of its current loop.
    Tween forever = Tweens::MoveY(go->transform(), 5.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    driver.Frames(90);  // in the second (backward) leg
    forever.Kill(true);
    // The current leg runs back to the start, so completing it gives 0 and not 5.
    EXPECT_EQ(go->transform().position().y, 0.0f);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    GameObject* other = GameObject::Create("Other");
    int completed = 0;
    Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveY(go->transform(), 3.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Tween kept = Tweens::Scale(other->transform(), 2.0f, 1.0f);
    driver.Frames(10);
    // 10 frames are about 0.17 s, so the second tween is still in its 0.5 s delay; it is counted
    // and ended all the same.
    EXPECT_EQ(Tweens::Kill(go->transform()), 2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::Kill(go->transform()), 0);

    Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveY(go->transform(), 3.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completed; });
    // Killed before a single frame has run: both still reach their goals, the delayed one
    // included.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(go->transform().position().y, 3.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    int completed = 0, steps = 0;
    Tween t = Tweens::Move(go->transform(), {5, 5, 0}, 0.2f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completed; });
    driver.Frames(5);
    Destroy(go);
    // With the 5 frames before it, that first frame makes 0.1 s, short of the first leg's 0.2 s,
    // so no step was due while the object lived.
    driver.Frames(30);  // the object is freed at the end of the first frame
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(completed, 0);
    t.Kill(true);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbacksAreReportedAndTheFrameGoesOn) {
    float other = 0.0f;
    Tweens::Scale(go->transform(), 2.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    // A tween without a target object; it runs beside the two that throw and must reach its goal
    // regardless.
    Tweens::Float(nullptr, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.2f);
    Tweens::Float(go, [] { return 0.0f; }, [](float) { throw InvalidOperationError("bad setter"); }, 1.0f, 0.2f);
    driver.Frames(20);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(log.Contains("bad setter", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the throwing setter ended its tween at once
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // A chain: each completion starts the next leg; a step callback kills its own tween.
    int legs = 0;
    // Runs three times: the first completion starts a move to 1, the second a move to 2, and the
    // third starts nothing. It refers to itself, so it has to live until the chain ends.
    std::function<void()> next = [&] {
        if (++legs < 3) Tweens::MoveX(go->transform(), static_cast<float>(legs), 0.1f).OnComplete(next);
    };
    Tweens::MoveX(go->transform(), 0.0f, 0.1f).OnComplete(next);
    // Declared ahead of the start because the callback below needs the handle.
    Tween self;
    int steps = 0;
    self = Tweens::MoveY(go->transform(), 1.0f, 0.1f).SetLoops(-1).OnStepComplete([&] {
        ++steps;
        self.Kill();
    });
    driver.Frames(40);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(go->transform().position().x, 2.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllFromACallbackEndsEveryTweenSafely) {
    int stepped = 0;
    // Completes after about 3 frames, so KillAll is called from inside a tween's own callback with
    // fifty others under way.
    Tweens::MoveX(go->transform(), 1.0f, 0.05f).OnComplete([] { Tweens::KillAll(); });
    for (int i = 0; i < 50; ++i)
        Tweens::Scale(go->transform(), 2.0f, 1.0f).OnStepComplete([&] { ++stepped; });
    // 70 frames pass the 1 s mark at which a surviving tween would have stepped.
    driver.Frames(70);
    EXPECT_EQ(stepped, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tween fresh = Tweens::Scale(go->transform(), 3.0f, 0.1f);  // the pool is usable afterwards
    driver.Frames(10);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(3.0f));
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, RunsAfterUpdateAndBeforeLateUpdate) {
    struct Probe : Component {
        float seenInUpdate = -1, seenInLate = -1;
        void Update() override { seenInUpdate = transform().localScale().x; }
        void LateUpdate() override { seenInLate = transform().localScale().x; }
    };
    auto* probe = go->AddComponent<Probe>();
    Tweens::Scale(go->transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    driver.Frame();  // Start
    driver.Frame();
    // Update still sees the last frame's scale and LateUpdate the new one. A linear move from 1 to
    // 2 over 1 s adds 1/60 a frame.
    EXPECT_LT(probe->seenInUpdate, probe->seenInLate);
    EXPECT_NEAR(probe->seenInLate - probe->seenInUpdate, 1.0f / 60.0f, 1e-4f);
}

TEST_F(TweenTest, GameTimeScalesAndUnscaledTweensIgnoreIt) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::Float(go, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Float(go, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    Time::SetTimeScale(0.5f);
    driver.Frames(30);
    // 30 frames are 0.5 s of unscaled time, but 0.25 s of game time at half speed.
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

}  // namespace
