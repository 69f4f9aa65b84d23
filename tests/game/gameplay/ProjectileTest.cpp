// The paper roll in flight: mirror reflections at constant speed, the reflection limit, burning,
// coming back into the thrower, the receiver, leaving a goal, and stopping when play moves on.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/reactive/EventBroker.h"
#include "engine/render/ParticleSystem.h"
#include "support/game/MechanicsFixture.h"
#include "game/gameplay/events/PaperHitEvent.h"
#include "game/gameplay/obstacles/GoalController.h"

#include <cmath>

namespace game {
namespace {

using test::MechanicsFixture;
using game::GamePlayState;

// Degrees from a to b, in (-180, 180].
float Turn(float a, float b) {
    // fmod keeps the sign, so d lies between -360 and 360 and one correction is enough. Turn(350,
    // 10) starts as -340 and becomes 20; a half turn of -180 becomes 180.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class Roll : public MechanicsFixture {
protected:
    // Frames until the roll has made `count` reflections (or `limit` frames passed).
    void UntilReflections(const game::ProjectileBouncing& roll, int count, int limit = 600) {
        for (int i = 0; i < limit && roll.CountReflect() < count; ++i) driver.Frame();
        // A failure here leaves only this helper, and the caller goes on. Equality also catches a
        // frame in which the count jumps past the wanted number.
        ASSERT_EQ(roll.CountReflect(), count);
    }
    GamePlayState State() const { return play->CurrentState.Value(); }
};

TEST_F(Roll, ReflectsLikeAMirrorAndKeepsItsSpeed) {
    // The outgoing angle is twice the wall's angle less the incoming one: 2 * 90 - 30 = 150 for
    // the wall on the right, 2 * 45 - 0 = 90 for the tilted mirror.
    const struct {
        float wallAngle;
        glm::vec2 wallCenter;
        float incoming;
        float outgoing;
    } cases[] = {
        {0.0f, {0.0f, -2.0f}, -45.0f, 45.0f},    // a floor
        {90.0f, {4.0f, 0.0f}, 30.0f, 150.0f},    // a wall on the right
        {90.0f, {4.0f, 0.0f}, 0.0f, 180.0f},     // head-on: straight back
        {45.0f, {4.0f, 0.0f}, 0.0f, 90.0f},      // a mirror turned half-way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incoming);
        Retry();
        Wall(c.wallCenter, {20.0f, 1.0f}, c.wallAngle);
        game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, c.incoming);
        UntilReflections(*roll, 1);
        // Compared through Turn because a heading straight back can come out as 180 or as -180,
        // which are the same direction.
        EXPECT_NEAR(Turn(game::DirectionDegrees(roll->newDirection()), c.outgoing), 0.0f, 0.01f);
        const glm::vec2 v = roll->rigidbody2D()->velocity();
        EXPECT_NEAR(glm::length(v), 50.0f, 1e-3f);
        EXPECT_NEAR(Turn(game::DirectionDegrees(v), c.outgoing), 0.0f, 0.01f);
        // The visual turns with the flight.
        EXPECT_NEAR(Turn(roll->PaperVisual()->transform().angle(), c.outgoing), 0.0f, 0.01f);
        driver.Frames(3);
        EXPECT_NEAR(glm::length(roll->rigidbody2D()->velocity()), 50.0f, 1e-3f) << "no drag, no loss at the wall";
    }
}

TEST_F(Roll, TheTenthReflectionContinuesAndTheEleventhLosesInTheSameContact) {
    // The inner faces of the two walls stand at x = -2 and x = 2. A level throw bounces between
    // them along one line until the reflection limit ends it.
    Wall({-2.5f, 0.0f}, {1.0f, 10.0f});
    Wall({2.5f, 0.0f}, {1.0f, 10.0f});
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 0.0f);
    UntilReflections(*roll, 10);
    EXPECT_TRUE(roll->gameObject().activeSelf());
    EXPECT_EQ(State(), GamePlayState::Running);
    UntilReflections(*roll, 11);
    // Checked without another frame: the roll must be gone and the level lost in the frame in
    // which the count reaches 11.
    EXPECT_FALSE(roll->gameObject().activeSelf());
    EXPECT_EQ(State(), GamePlayState::Lost);
    EXPECT_EQ(play->PreviousState.Value(), GamePlayState::Running);
}

TEST_F(Roll, OnlyBlocksReflectAndCount) {
    // The near side of the crate is at 3 - 0.5 = 2.5, right in the roll's way. Only its tag sets
    // it apart from a wall, so the count has to stay 0.
    Box("Crate", "Untagged", {3.0f, 0.0f}, {1.0f, 4.0f});
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 0.0f);
    driver.Frames(20);
    EXPECT_EQ(roll->CountReflect(), 0);
}

TEST_F(Roll, ALaserOrASawBurnsItAndTheLevelIsLostAfterTheBurnSound) {
    for (const char* prop : {"prefabs/Laser", "prefabs/Saw"}) {
        SCOPED_TRACE(prop);
        Retry();
        // The beam is thinner than a step: only the swept trigger test sees the roll cross it.
        Spawn(prop, {3.0f, 0.0f}, 90.0f);
        game::ProjectileBouncing* roll = Launch({0.5f, 0.0f}, 0.0f);
        // Burning hides the visual first while the roll object stays active, so the visual marks
        // the frame of the burn.
        for (int i = 0; i < 60 && roll->PaperVisual()->activeSelf(); ++i) driver.Frame();
        ASSERT_FALSE(roll->PaperVisual()->activeSelf()) << "the visual goes at once";
        EXPECT_TRUE(roll->BurnVfx()->isPlaying());
        EXPECT_EQ(roll->rigidbody2D()->velocity(), glm::vec2(0.0f));
        ASSERT_NE(roll->gameObject().GetComponent<engine::AudioSource>()->clip, nullptr);
        EXPECT_EQ(roll->gameObject().GetComponent<engine::AudioSource>()->clip->name(), "test_fire");
        // The loss waits for the sound. Until 0.05 s before the clip's end play is still running
        // and the roll object active; the six frames after that carry the time past the end.
        const double burnt = engine::Time::time();
        while (engine::Time::time() - burnt < kFireClip - 0.05) driver.Frame();
        EXPECT_EQ(State(), GamePlayState::Running);
        EXPECT_TRUE(roll->gameObject().activeSelf());
        driver.Frames(6);
        EXPECT_EQ(State(), GamePlayState::Lost);
        EXPECT_FALSE(roll->gameObject().activeSelf());
    }
}

TEST_F(Roll, ComingBackIntoTheThrowerAfterABounceLosesOneFrameLater) {
    game::ThrowerController* thrower = AddThrower();
    // The near face is at x = 3.5 and spans y -1.5 to 4.5, so a level throw meets it head-on and
    // comes back along its own line.
    Wall({4.0f, 1.5f}, {1.0f, 6.0f});
    driver.Frame();
    int hits = 0;
    engine::EventBroker::Receive<game::PaperHitEvent>().Subscribe([&](const game::PaperHitEvent&) { ++hits; }).AddTo(
        level->gameObject());
    Throw(0.0f);  // the roll starts inside the thrower: no hit at launch
    auto* roll = thrower->gameObject().GetComponentInChildren<game::ProjectileBouncing>(true);
    ASSERT_NE(roll, nullptr);
    for (int i = 0; i < 120 && hits == 0; ++i) {
        driver.Frame();
        // Before the first reflection no hit may be reported, although the roll begins inside the
        // thrower.
        if (roll->CountReflect() == 0) {
            EXPECT_EQ(hits, 0);
        }
    }
    // The loop stops in the frame of the hit, so the checks below see play still running with the
    // roll already halted and the thrower reacting; the next frame brings the loss.
    ASSERT_EQ(hits, 1);
    EXPECT_EQ(roll->CountReflect(), 1);
    EXPECT_EQ(State(), GamePlayState::Running);
    EXPECT_EQ(roll->rigidbody2D()->velocity(), glm::vec2(0.0f));
    EXPECT_EQ(thrower->gameObject().GetComponent<engine::SkeletonAnimation>()->animationName(), "Paper Hit");
    EXPECT_TRUE(thrower->loseVFX->isPlaying());
    driver.Frame();
    EXPECT_EQ(State(), GamePlayState::Lost);
    EXPECT_FALSE(roll->gameObject().activeSelf());
    // The extra frames would show a second hit reported after the level is lost.
    driver.Frames(10);
    EXPECT_EQ(hits, 1);
}

TEST_F(Roll, AThinReceiverCatchesAFastRoll) {
    // One unit a step from x = 0.5: at no step's end does the roll (radius 0.2) touch x = 6.
    Receiver({6.0f, 0.0f}, {0.02f, 0.6f});
    // Steps end at x = 5.5 and x = 6.5, where the roll reaches to 5.7 and back to 6.3, while the
    // receiver spans only 5.99 to 6.01. Just a test swept between the steps can find the contact.
    game::ProjectileBouncing* roll = Launch({0.5f, 0.0f}, 0.0f);
    FlyFor(1.0);
    EXPECT_EQ(State(), GamePlayState::Won);
    EXPECT_FALSE(roll->gameObject().activeSelf());
}

TEST_F(Roll, FliesItsSpeedEveryStepWithinThePhysicsLimit) {
    EXPECT_LE(50.0f, game::ProjectileBouncing::MostSpeed());
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 30.0f);
    driver.Frame();  // starts
    const glm::vec2 from = roll->rigidbody2D()->position();
    // Steps the physics directly, so the distance does not depend on how frames and steps line up:
    // 10 steps of 0.02 s at speed 50 make 10 units.
    for (int i = 0; i < 10; ++i) engine::Physics2D::Simulate(0.02f);
    EXPECT_NEAR(glm::length(roll->rigidbody2D()->position() - from), 10.0f, 1e-3f);
}

TEST_F(Roll, LeavingAGoalWinsStopsTheRollAndClosesTheGoal) {
    engine::GameObject* goal = Spawn("prefabs/Goal", {4.0f, 0.0f});
    game::ProjectileBouncing* roll = Launch({1.0f, 0.0f}, 0.0f);
    auto* box = goal->GetComponent<engine::BoxCollider2D>();
    bool entered = false;
    for (int i = 0; i < 60 && State() == GamePlayState::Running; ++i) {
        driver.Frame();
        entered = entered || box->OverlapPoint(glm::vec2(roll->transform().position()));
        if (State() == GamePlayState::Running && entered) {
            // The box must stay a trigger while the roll is inside, because a solid one would get
            // in its way before it could leave.
            EXPECT_TRUE(box->isTrigger());
        }
    }
    // Makes sure that the trigger check above really ran on a roll inside the goal, and that the
    // win did not come without one.
    ASSERT_TRUE(entered);
    EXPECT_EQ(State(), GamePlayState::Won);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(roll->Speed(), 0.0f);
    EXPECT_EQ(roll->rigidbody2D()->velocity(), glm::vec2(0.0f));
    EXPECT_TRUE(goal->GetComponent<game::GoalController>()->winVFX->isPlaying());
    // At 0.25 s the pulse is well above the normal size; at 0.55 s in all it must be over.
    driver.Seconds(0.25);
    EXPECT_GT(goal->transform().localScale().x, 1.15f);
    driver.Seconds(0.3);
    EXPECT_NEAR(goal->transform().localScale().x, 1.0f, 1e-5f) << "the pulse returns to the former scale";
}

TEST_F(Roll, LeavingPlayStopsItAtOnceARetryIncluded) {
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 0.0f);
    driver.Frames(2);
    ASSERT_GT(glm::length(roll->rigidbody2D()->velocity()), 1.0f);
    engine::Ref<game::ProjectileBouncing> kept(roll);
    // Starts away from zero, so the test cannot pass if the subscriber below is not called.
    glm::vec2 velocityAtRetry{1.0f};
    // PreviousState turns to Running at the moment play leaves that state, which happens inside
    // OnRetry. Reading the velocity there shows that the roll had stopped by then, not merely by
    // the end of the call.
    auto watch = play->PreviousState.Where([](const GamePlayState& s) { return s == GamePlayState::Running; })
                     .Subscribe([&](const GamePlayState&) {
                         if (auto* r = kept.GetEvenIfDestroyed()) velocityAtRetry = r->rigidbody2D()->velocity();
                     });
    play->OnRetry();
    EXPECT_EQ(velocityAtRetry, glm::vec2(0.0f)) << "stopped before the level object went";
    EXPECT_EQ(State(), GamePlayState::Aiming);
}

class FootballRoll : public Roll {
protected:
    // Set in the constructor, so the theme is in place before SetUp runs.
    FootballRoll() { theme = MapThemeEnum::Football; }
};

TEST_F(FootballRoll, TheBallSpinsOnlyInTheFootballTheme) {
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 0.0f);
    driver.Frame();
    // Taken after the first frame, so the comparison covers one frame of flight and not the start
    // of the roll.
    const glm::quat before = roll->PaperVisual()->transform().localRotation();
    driver.Frame();
    // The dot product of two equal unit quaternions is 1, so a gap of more than 1e-3 shows that
    // the visual turned within one frame.
    EXPECT_GT(std::abs(glm::dot(before, roll->PaperVisual()->transform().localRotation()) - 1.0f), 1e-3f);
}

TEST_F(Roll, TheRollKeepsItsStartRotationOutsideFootball) {
    // Launched at 30 degrees and not 0, so a visual left at its default rotation would fail as
    // well as a spinning one.
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 30.0f);
    driver.Frames(5);
    EXPECT_NEAR(roll->PaperVisual()->transform().angle(), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace game
