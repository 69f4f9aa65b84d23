// Colliders moved by their Transform each frame (tweens) push what they meet instead of jumping.
#include "support/EngineFixture.h"

#include "support/engine/PhysicsTestScene.h"

#include <cmath>

using namespace engine;
using brimlo::test::MakeBox;
using brimlo::test::MakeRoll;
using brimlo::test::MirrorBounce;
using brimlo::test::PhysicsRecorder;
using brimlo::test::Pos;

namespace {

// Moves its object's Transform every frame at a constant velocity, as a position tween does.
class Slide : public Component {
public:
    glm::vec2 velocity{0.0f};

protected:
    void Update() override {
        transform().SetPosition(transform().position() + glm::vec3(velocity * Time::deltaTime(), 0.0f));
    }
};

}  // namespace

class KinematicDrive : public brimlo::test::EngineFixture {};

TEST_F(KinematicDrive, TweenedPlatePushesARollAtRestAndReportsItsOwnVelocity) {
    // One frame per step here, so that each step sees exactly one frame of the tween.
    HeadlessDriver stepDriver(0.02);
    auto* plate = MakeBox("Plate", {0.0f, -1.0f}, {3.0f, 0.2f});
    auto* slide = plate->AddComponent<Slide>();
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {0.0f, 0.0f});
    roll->GetComponent<CircleCollider2D>()->SetBounciness(0.0f);
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    stepDriver.Frames(2);
    slide->velocity = {0.0f, 10.0f};

    float lowestGap = 1e9f;
    for (int f = 0; f < 60; ++f) {
        stepDriver.Frame();
        // The physics plate lags the Transform by at most one step; the roll stays on its top face.
        lowestGap = std::min(lowestGap, Pos(roll).y - (Pos(plate).y + 0.1f + 0.2f));
    }
    ASSERT_EQ(onRoll->Count("collision-enter"), 1);
    const auto& hit = onRoll->entries.front();
    EXPECT_EQ(hit.other, "Plate");
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Relative velocity is the plate's minus the roll's: the plate was coming up at 10.
    EXPECT_NEAR(hit.relativeVelocity.y, 10.0f, 0.05f);
    EXPECT_EQ(plate->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_GT(lowestGap, -0.25f);  // never sunk through: at most one step of plate travel behind
    EXPECT_GT(Pos(roll).y, 5.0f);
    EXPECT_GT(roll->GetComponent<Rigidbody2D>()->velocity().y, 9.0f);

    // Once the tween stops the plate stays where its Transform is.
    slide->velocity = {0.0f, 0.0f};
    stepDriver.Frames(10);
    const RaycastHit2D below = Physics2D::Raycast({1.0f, Pos(plate).y + 2.0f}, {0.0f, -1.0f}, 5.0f);
    ASSERT_TRUE(below);
    EXPECT_EQ(below.gameObject(), plate);
    EXPECT_NEAR(below.point.y, Pos(plate).y + 0.1f, 1e-3f);
}

TEST_F(KinematicDrive, FastPlateAndFastRollNeverPassThroughEachOther) {
    // Plate and roll closing at up to 90 units/s from many start gaps and frame phases.
    auto* plate = MakeBox("Plate", {0.0f, 0.0f}, {4.0f, 0.1f});
    auto* slide = plate->AddComponent<Slide>();
    auto* roll = MakeRoll("Roll", {0.0f, 3.0f}, {0.0f, 0.0f});
    roll->AddComponent<MirrorBounce>();
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    int passed = 0, trials = 0;
    for (int speed = 5; speed <= 40; speed += 5) {
        for (int phase = 0; phase < 6; ++phase) {
            ++trials;
            slide->velocity = {0.0f, 0.0f};
            plate->transform().SetPosition({0.0f, 0.0f, 0.0f});
            roll->transform().SetPosition({0.3f * static_cast<float>(phase) - 0.75f, 3.0f + 0.37f * phase, 0.0f});
            roll->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
            driver.Frames(3);
            onRoll->entries.clear();
            roll->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, -50.0f});
            slide->velocity = {0.0f, static_cast<float>(speed)};
            // The plate's body trails its Transform by up to a step, so judge once both have settled.
            driver.Frames(20);
            passed += Pos(roll).y < Pos(plate).y || onRoll->Count("collision-enter") != 1 ||
                      roll->GetComponent<Rigidbody2D>()->velocity().y <= 0.0f;
        }
    }
    EXPECT_EQ(passed, 0) << "of " << trials;
}

TEST_F(KinematicDrive, TweenedTriggerSweepingOverARollAtRestIsNeverMissed) {
    // A saw 0.1 wide carried across a resting roll at up to 55 units/s: up to 1.8 units in a step
    // that follows two frames of the tween.
    auto* saw = MakeBox("Saw", {-3.0f, 0.0f}, {0.1f, 1.0f}, 0.0f, true);
    auto* slide = saw->AddComponent<Slide>();
    auto* onSaw = saw->AddComponent<PhysicsRecorder>();
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {0.0f, 0.0f});
    int wrong = 0, trials = 0;
    for (int speed = 15; speed <= 55; speed += 10) {
        for (int phase = 0; phase < 10; ++phase) {
            ++trials;
            slide->velocity = {0.0f, 0.0f};
            saw->transform().SetPosition({-3.0f, 0.0f, 0.0f});
            roll->transform().SetPosition({0.13f * static_cast<float>(phase), 0.0f, 0.0f});
            driver.Frames(2);
            onSaw->entries.clear();
            slide->velocity = {static_cast<float>(speed), 0.0f};
            driver.Seconds(6.0 / speed + 0.1);
            wrong += onSaw->entries.size() != 2 || onSaw->entries[0].kind != "trigger-enter" ||
                     onSaw->entries[1].kind != "trigger-exit";
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << trials;
}
