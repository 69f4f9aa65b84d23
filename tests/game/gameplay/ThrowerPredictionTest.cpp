// The aim line: the recursive prediction ray with its reflections, limits and the raw stick length.
#include "engine/render/LineRenderer.h"
#include "support/game/MechanicsFixture.h"

namespace game {
namespace {

using test::MechanicsFixture;

constexpr float kEps = 1e-4f;
const glm::vec2 kFirePoint{0.4f, 1.5f};

class Prediction : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        thrower = AddThrower();
        driver.Frame();  // the thrower starts
        ASSERT_NE(thrower->_line.Get(), nullptr);
    }
    const engine::LineRenderer& Line() const { return *thrower->_line.Get(); }

    // Two tall walls facing each other at x = 3 (right wall's left face) and x = -2 (left wall's
    // right face); a ray at 45 degrees from the fire point zig-zags up between them.
    void Corridor(float rightTop = 40.0f) {
        Wall({3.5f, (rightTop - 10.0f) / 2.0f}, {1.0f, rightTop + 10.0f});
        Wall({-2.5f, 15.0f}, {1.0f, 50.0f});
    }

    game::ThrowerController* thrower = nullptr;
};

TEST_F(Prediction, AFirstRayOnTheReceiverOrTheGoalEndsOnItsHitPoint) {
    for (const char* tag : {"Receiver", "Goal"}) {
        SCOPED_TRACE(tag);
        auto* target = Box("Target", tag, {4.0f, 1.5f}, {1.0f, 1.0f}, 0.0f, true);
        Aim(0.0f);
        ASSERT_EQ(Line().positionCount(), 2);
        EXPECT_NEAR(Point(Line(), 0).x, kFirePoint.x, kEps);
        EXPECT_NEAR(Point(Line(), 0).y, kFirePoint.y, kEps);
        EXPECT_NEAR(Point(Line(), 1).x, 3.5f, kEps);
        EXPECT_NEAR(Point(Line(), 1).y, 1.5f, kEps);
        EXPECT_TRUE(Line().enabled());
        engine::Destroy(target);
        driver.Frame();
    }
}

TEST_F(Prediction, TwoBouncesEndAtTheSecondHitWhenTheThirdRayHitsToo) {
    Corridor();
    Aim(45.0f);
    ASSERT_EQ(Line().positionCount(), 3);
    EXPECT_NEAR(Point(Line(), 1).x, 3.0f, kEps);
    EXPECT_NEAR(Point(Line(), 1).y, 4.1f, kEps);
    EXPECT_NEAR(Point(Line(), 2).x, -2.0f, kEps);
    EXPECT_NEAR(Point(Line(), 2).y, 9.1f, kEps);
    EXPECT_EQ(thrower->_count, 2);
}

TEST_F(Prediction, TwoBouncesCarryAFarPointWhenTheThirdRayMisses) {
    Corridor(/*rightTop=*/10.0f);
    Aim(45.0f);
    ASSERT_EQ(Line().positionCount(), 4);
    // The third ray starts one stick length beyond the second hit, and its far point lies the
    // whole ray length beyond that start.
    const glm::vec2 start = glm::vec2(-2.0f, 9.1f) + Direction(45.0f);
    const glm::vec2 far = start + Direction(45.0f) * 7.0f;
    EXPECT_NEAR(Point(Line(), 3).x, far.x, 1e-3f);
    EXPECT_NEAR(Point(Line(), 3).y, far.y, 1e-3f);
}

TEST_F(Prediction, AHalfDeflectedStickLaysItsFarPointHalfTheRayLengthAway) {
    Aim(30.0f, 0.5f);
    ASSERT_EQ(Line().positionCount(), 2);
    EXPECT_NEAR(glm::length(Point(Line(), 1) - kFirePoint), 3.5f, 1e-2f);
    EXPECT_NEAR(game::DirectionDegrees(Point(Line(), 1) - kFirePoint), 30.0f, 0.5f);
}

TEST_F(Prediction, TheRayAfterABounceStartsAStickLengthBeyondTheHitPoint) {
    Corridor();
    // Just off the wall, between the first hit point and where the next ray starts.
    Wall({2.6f, 4.5f}, {0.3f, 0.3f});
    Aim(45.0f);
    ASSERT_EQ(Line().positionCount(), 3);
    EXPECT_NEAR(Point(Line(), 2).x, -2.0f, kEps) << "the box next to the first hit is jumped over";
    EXPECT_NEAR(Point(Line(), 2).y, 9.1f, kEps);
}

TEST_F(Prediction, TheTipRaisesThePredictionToFourBounces) {
    Corridor();
    level->ShowLineTip();
    EXPECT_EQ(thrower->MaxIterations(), 4);
    Aim(45.0f);
    ASSERT_EQ(Line().positionCount(), 5);
    EXPECT_NEAR(Point(Line(), 3).x, 3.0f, kEps);
    EXPECT_NEAR(Point(Line(), 3).y, 14.1f, kEps);
    EXPECT_NEAR(Point(Line(), 4).x, -2.0f, kEps);
    EXPECT_NEAR(Point(Line(), 4).y, 19.1f, kEps);
}

TEST_F(Prediction, RaysPassWhatIsNotOnTheThrowersLayers) {
    Spawn("prefabs/Laser", {2.0f, 1.5f}, 90.0f);  // the beam crosses the aim, on a layer the rays skip
    Spawn("prefabs/Saw", {2.5f, 1.5f});
    Aim(0.0f);
    ASSERT_EQ(Line().positionCount(), 2);
    EXPECT_NEAR(Point(Line(), 1).x, kFirePoint.x + 7.0f, 1e-2f);
}

TEST_F(Prediction, TheFirePointTurnsToTheAimAndThePredictionKeepsItsStartUpOrigin) {
    Aim(120.0f);
    const engine::GameObject* firePoint = thrower->Firepoint.Get();
    EXPECT_NEAR(firePoint->transform().angle(), 120.0f, 0.5f);
    thrower->gameObject().transform().SetPosition({1.0f, 0.0f, 0.0f});
    Aim(100.0f);
    EXPECT_NEAR(Point(Line(), 0).x, kFirePoint.x, kEps) << "the origin was captured when the thrower started";
    EXPECT_NEAR(game::DirectionDegrees(thrower->LastAimPoint() - kFirePoint), 100.0f, 0.5f);
}

TEST_F(Prediction, AFrameOfAimingRedrawsTheWholeLine) {
    Corridor();
    Aim(45.0f);
    ASSERT_EQ(Line().positionCount(), 3);
    Aim(-90.0f);  // straight down: nothing there
    EXPECT_EQ(Line().positionCount(), 2);
    EXPECT_EQ(thrower->_count, 0);
}

}  // namespace
}  // namespace game
