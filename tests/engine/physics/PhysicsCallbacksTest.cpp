// Collision and trigger messages: who gets them, what they carry, and what leaving the world does.
#include "support/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/modules/EngineReset.h"
#include "support/engine/PhysicsTestScene.h"

using namespace engine;
using brimlo::test::MakeBox;
using brimlo::test::MakeRoll;
using brimlo::test::PhysicsRecorder;
using brimlo::test::Pos;

class PhysicsCallbacks : public brimlo::test::EngineFixture {};

TEST_F(PhysicsCallbacks, SolidContactIsToldToBothSidesWithMirroredNormalAndVelocity) {
    auto* wall = MakeBox("Wall", {3.0f, 0.0f}, {0.2f, 4.0f});
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {10.0f, 0.0f});
    auto* onWall = wall->AddComponent<PhysicsRecorder>();
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();

    driver.Seconds(0.5);

    ASSERT_EQ(onRoll->Count("collision-enter"), 1);
    ASSERT_EQ(onWall->Count("collision-enter"), 1);
    const auto& r = onRoll->entries.front();
    const auto& w = onWall->entries.front();
    EXPECT_EQ(r.other, "Wall");
    EXPECT_EQ(w.other, "Roll");
    // The normal points from the other side toward the receiver.
    EXPECT_NEAR(r.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(w.normal.x, 1.0f, 1e-4f);
    // The roll sees minus its incoming velocity; the wall sees the roll's velocity.
    EXPECT_NEAR(r.relativeVelocity.x, -10.0f, 1e-3f);
    EXPECT_NEAR(r.relativeVelocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.relativeVelocity.x, 10.0f, 1e-3f);
    EXPECT_EQ(r.otherRigidbody, nullptr);
    EXPECT_EQ(w.otherRigidbody, roll->GetComponent<Rigidbody2D>());
    // The contact lies on the wall's face.
    EXPECT_NEAR(r.point.x, 2.9f, 0.02f);
    EXPECT_GE(r.contactCount, 1);
}

TEST_F(PhysicsCallbacks, DynamicBodyKeepsGivenVelocityAndWritesItsPoseBack) {
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {50.0f, 0.0f});
    auto* child = GameObject::Create("Child");
    child->transform().SetParent(&roll->transform());
    driver.Seconds(0.2);
    const float t = static_cast<float>(Runtime::Get().time.fixedTime);
    EXPECT_NEAR(Pos(roll).x, 50.0f * t, 1e-3f);
    EXPECT_NEAR(Pos(roll).y, 0.0f, 1e-5f);
    EXPECT_NEAR(roll->GetComponent<Rigidbody2D>()->velocity().x, 50.0f, 1e-4f);
    EXPECT_NEAR(child->transform().position().x, Pos(roll).x, 1e-4f);
}

TEST_F(PhysicsCallbacks, TriggerCrossingGivesEnterThenExitOnBothObjects) {
    auto* gate = MakeBox("Gate", {2.0f, 0.0f}, {0.5f, 2.0f}, 0.0f, true);
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {5.0f, 0.0f});
    auto* onGate = gate->AddComponent<PhysicsRecorder>();
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();

    driver.Seconds(0.35);  // the roll's front reaches 1.75 + 0.2: inside
    ASSERT_EQ(onGate->Count("trigger-enter"), 1);
    EXPECT_EQ(onGate->Count("trigger-exit"), 0);
    driver.Seconds(1.0);
    ASSERT_EQ(onGate->entries.size(), 2u);
    EXPECT_EQ(onGate->entries[0].kind, "trigger-enter");
    EXPECT_EQ(onGate->entries[1].kind, "trigger-exit");
    EXPECT_EQ(onGate->entries[1].other, "Roll");
    ASSERT_EQ(onRoll->entries.size(), 2u);
    EXPECT_EQ(onRoll->entries[0].other, "Gate");
    // A trigger never pushes.
    EXPECT_NEAR(roll->GetComponent<Rigidbody2D>()->velocity().x, 5.0f, 1e-4f);
    EXPECT_EQ(onRoll->Count("collision-enter"), 0);
}

TEST_F(PhysicsCallbacks, DeactivatingAnObjectInsideATriggerReportsExitToTheTriggerOnly) {
    auto* zone = MakeBox("Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, 0.0f, true);
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* onZone = zone->AddComponent<PhysicsRecorder>();
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    driver.Frames(3);
    ASSERT_EQ(onZone->Count("trigger-enter"), 1);
    ASSERT_EQ(onRoll->Count("trigger-enter"), 1);

    roll->SetActive(false);
    // Told at once, without waiting for a step.
    EXPECT_EQ(onZone->Count("trigger-exit"), 1);
    EXPECT_EQ(onRoll->Count("trigger-exit"), 0);
    driver.Frames(3);
    EXPECT_EQ(onZone->Count("trigger-exit"), 1);

    // Coming back inside is a new enter.
    roll->SetActive(true);
    driver.Frames(3);
    EXPECT_EQ(onZone->Count("trigger-enter"), 2);
    EXPECT_EQ(onRoll->Count("trigger-enter"), 2);

    // Disabling only the collider leaves the object's other components listening.
    roll->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(onZone->Count("trigger-exit"), 2);
    EXPECT_EQ(onRoll->Count("trigger-exit"), 1);
}

TEST_F(PhysicsCallbacks, DestroyingObjectsInsideCallbacksIsSafe) {
    // The wall destroys the roll, the roll destroys itself, and a trigger destroys the wall: every
    // case runs the rest of the dispatch with handles that now read as absent.
    auto* wall = MakeBox("Wall", {2.0f, 0.0f}, {0.2f, 4.0f});
    auto* zone = MakeBox("Zone", {-2.0f, 0.0f}, {0.5f, 4.0f}, 0.0f, true);
    auto* rollA = MakeRoll("RollA", {0.0f, 0.0f}, {20.0f, 0.0f});
    auto* rollB = MakeRoll("RollB", {0.0f, 1.0f}, {20.0f, 0.0f});
    auto* rollC = MakeRoll("RollC", {-1.0f, -1.0f}, {-2.0f, 0.0f});
    auto* onWall = wall->AddComponent<PhysicsRecorder>();
    onWall->onCollision = [](const Collision2D& c) {
        if (c.gameObject()->name() == "RollA") Destroy(c.gameObject());
    };
    auto* onB = rollB->AddComponent<PhysicsRecorder>();
    onB->onCollision = [onB](const Collision2D&) { Destroy(&onB->gameObject()); };
    auto* onZone = zone->AddComponent<PhysicsRecorder>();
    onZone->onTriggerEnter = [wall](Collider2D& other) {
        Destroy(wall);
        Destroy(&other.gameObject());
    };
    auto* onA = rollA->AddComponent<PhysicsRecorder>();
    Ref<GameObject> a(rollA), b(rollB), c(rollC), w(wall);

    driver.Seconds(0.5);

    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_FALSE(w);
    (void)onA;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The world goes on stepping without them.
    auto* late = MakeRoll("Late", {0.0f, 3.0f}, {1.0f, 0.0f});
    driver.Seconds(0.1);
    EXPECT_GT(Pos(late).x, 0.0f);
}

TEST_F(PhysicsCallbacks, TriggerTurnedSolidAtRunTimeStopsTheRoll) {
    // A goal: leaving its trigger makes it a solid box that the roll then bounces off.
    auto* goal = MakeBox("Goal", {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, true);
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {10.0f, 0.0f});
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    onRoll->onTriggerExit = [](Collider2D& other) { other.SetIsTrigger(false); };
    driver.Seconds(0.3);
    ASSERT_EQ(onRoll->Count("trigger-exit"), 1);
    EXPECT_FALSE(goal->GetComponent<BoxCollider2D>()->isTrigger());

    roll->GetComponent<Rigidbody2D>()->SetVelocity({-10.0f, 0.0f});
    driver.Seconds(0.3);
    ASSERT_EQ(onRoll->Count("collision-enter"), 1);
    EXPECT_EQ(onRoll->entries.back().other, "Goal");
    EXPECT_GT(Pos(roll).x, 0.5f + 0.2f - 0.02f);
}

TEST_F(PhysicsCallbacks, LayerMatrixAndResetOfTheWorld) {
    auto* wall = MakeBox("Wall", {2.0f, 0.0f}, {0.2f, 4.0f});
    wall->SetLayer(3);
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {20.0f, 0.0f});
    roll->SetLayer(5);
    Physics2D::IgnoreLayerCollision(3, 5);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(5).Contains(3));
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    driver.Seconds(0.3);
    EXPECT_EQ(onRoll->Count("collision-enter"), 0);
    EXPECT_GT(Pos(roll).x, 3.0f);

    // A reset brings back a fresh world with every layer colliding.
    ResetEngine();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 3));
    MakeBox("Wall", {2.0f, 0.0f}, {0.2f, 4.0f})->SetLayer(3);
    auto* again = MakeRoll("Roll", {0.0f, 0.0f}, {20.0f, 0.0f});
    again->SetLayer(5);
    auto* rec = again->AddComponent<PhysicsRecorder>();
    driver.Seconds(0.3);
    EXPECT_EQ(rec->Count("collision-enter"), 1);
}
