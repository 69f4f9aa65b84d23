// Releasing the aim: the throw itself, when it does not happen, and auto-aim toward the tip target.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/LineRenderer.h"
#include "support/game/MechanicsFixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

using test::MechanicsFixture;
using game::GamePlayState;

// Where the fire point of an unscaled thrower sits in these tests. AddThrower({2, 0}) with its x
// scale at -1 mirrors the 0.4 offset instead, which gives x = 2 - 0.4 = 1.6.
const glm::vec2 kFirePoint{0.4f, 1.5f};
// The bare level's tip line runs from its aim start (the fire point) to the tip target at (0, 8).
const glm::vec2 kTipTarget{0.0f, 8.0f};

// Every test starts with a thrower that has already run one frame. A test that needs a differently
// placed or authored thrower destroys this one and must assign the member again, since the helpers
// below read through it.
class Throwing : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        thrower = AddThrower();
        // The thrower captures its fire point position when it starts, so this frame has to pass
        // before a test aims or reads that position.
        driver.Frame();
    }
    // Finds the projectile among the thrower's children. The result is null until a throw has
    // happened, which the tests use as the sign that nothing was thrown.
    game::ProjectileBouncing* Roll() const {
        return thrower->gameObject().GetComponentInChildren<game::ProjectileBouncing>(true);
    }
    const std::string& Animation() const {
        return thrower->gameObject().GetComponent<engine::SkeletonAnimation>()->animationName();
    }
    // The renderer is looked up again through the level at each call, so a test that calls Retry()
    // does not hold on to a line from before it.
    engine::LineRenderer& TipLine() const { return *level->tipLevel->GetComponent<engine::LineRenderer>(); }

    game::ThrowerController* thrower = nullptr;
};

// One release has to do several things within the same call: leave Aiming for Running, hang the
// roll under the thrower with its speed and unit direction, and clear the aim line. No frame runs
// between Release() and those checks.
TEST_F(Throwing, ReleasingAfterAimingThrowsTheRollAlongTheAim) {
    Aim(60.0f);
    EXPECT_TRUE(thrower->isAiming);
    Release();
    EXPECT_EQ(play->CurrentState.Value(), GamePlayState::Running);
    game::ProjectileBouncing* roll = Roll();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->transform().parent(), &thrower->transform());
    EXPECT_FLOAT_EQ(roll->Speed(), 50.0f);
    EXPECT_NEAR(game::DirectionDegrees(roll->Direction()), 60.0f, 0.5f);
    EXPECT_NEAR(glm::length(roll->Direction()), 1.0f, 1e-5f);
    EXPECT_FALSE(thrower->isAiming);
    EXPECT_FALSE(thrower->_line->enabled());
    EXPECT_EQ(thrower->_line->positionCount(), 0);

    driver.Frame();  // the roll starts and flies
    driver.Frames(3);
    // The displacement is measured from the fire point. It must be longer than one unit so that
    // the angle checked next comes from a real flight and not from a vector close to zero.
    const glm::vec2 flown = glm::vec2(roll->transform().position()) - kFirePoint;
    EXPECT_GT(glm::length(flown), 1.0f);
    EXPECT_NEAR(game::DirectionDegrees(flown), 60.0f, 0.5f);
}

// Guards against the mirrored scale being applied to the aim as well: a throw at 150 degrees that
// was mirrored again would leave at 30.
TEST_F(Throwing, AThrowerFacingLeftThrowsAlongTheAimToo) {
    engine::Destroy(&thrower->gameObject());
    thrower = AddThrower({2.0f, 0.0f});
    // The scale is set before the frame in which the thrower starts, because the fire point is
    // captured at that moment. Mirrored later, it would keep x = 2.4 instead of 1.6.
    thrower->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    driver.Frame();
    EXPECT_NEAR(thrower->firePointPosition.x, 1.6f, 1e-5f);
    Throw(150.0f);
    game::ProjectileBouncing* roll = Roll();
    ASSERT_NE(roll, nullptr);
    EXPECT_NEAR(game::DirectionDegrees(roll->Direction()), 150.0f, 0.5f);
    driver.Frames(4);
    const glm::vec2 flown = glm::vec2(roll->transform().position()) - glm::vec2(1.6f, 1.5f);
    EXPECT_NEAR(game::DirectionDegrees(flown), 150.0f, 0.5f);
}

// Release() itself switches to the throw animation, and the return to idle needs at least one more
// frame. Both happening in the same call would mean the throw is never seen.
TEST_F(Throwing, TheIdleAnimationReplacesTheThrowOnALaterFrame) {
    Aim(60.0f);
    EXPECT_EQ(Animation(), "Aim");
    Release();
    EXPECT_EQ(Animation(), "Throw");
    driver.Frame();
    EXPECT_EQ(Animation(), "Idle");
}

TEST_F(Throwing, ATapWithoutADragNeverThrows) {
    // The pointer goes down at the screen centre and is not moved, so the stick has no direction
    // when it is released and the play state has to stay at Aiming.
    engine::Input::FeedPointerDown(engine::Input::screenSize() * 0.5f);
    driver.Frame();
    Release();
    driver.Frame();
    EXPECT_EQ(play->CurrentState.Value(), GamePlayState::Aiming);
    EXPECT_EQ(Roll(), nullptr);
}

// The throw uses the last aim that had a direction, not the stick's value at release. With the
// pointer back on the joystick's base that value is (0, 0), which could give no direction at all.
TEST_F(Throwing, ADragBackToTheCentreStillThrowsAlongTheLastAim) {
    Aim(135.0f);
    engine::Input::FeedPointerMove(joystick->basePosition());
    driver.Frame();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    Release();
    ASSERT_NE(Roll(), nullptr);
    EXPECT_NEAR(game::DirectionDegrees(Roll()->Direction()), 135.0f, 0.5f);
}

TEST_F(Throwing, AReleaseOutsideAimingDoesNothing) {
    // Firing the trigger by hand takes the play state out of Aiming without creating a roll, so
    // the full aim and release that follows must find nothing to do.
    play->Fire(game::GamePlayTrigger::Throw);
    Throw(60.0f);
    EXPECT_EQ(Roll(), nullptr);
    EXPECT_FALSE(thrower->_line->enabled()) << "no aim line outside Aiming";
}

// Auto-aim compares the aim with the tip line, so the throw needs that line's two points even when
// the player has not been shown it. Clear start and end colours keep it unseen while it is
// enabled.
TEST_F(Throwing, TheFirstThrowSwitchesTheTipLineOnInvisiblyAndDeepensThePrediction) {
    ASSERT_FALSE(TipLine().enabled());
    Throw(0.0f);
    EXPECT_TRUE(TipLine().enabled());
    EXPECT_EQ(TipLine().startColor, engine::Color::Clear());
    EXPECT_EQ(TipLine().endColor, engine::Color::Clear());
    ASSERT_EQ(TipLine().positionCount(), 2);
    EXPECT_EQ(thrower->MaxIterations(), 4);
}

TEST_F(Throwing, ATipShownBeforeTheThrowKeepsItsColour) {
    level->ShowLineTip();
    const engine::Color shown = TipLine().startColor;
    // A visible colour is required first. If the tip were already transparent, the comparison
    // after the throw would pass even though the throw had cleared it.
    ASSERT_GT(shown.a, 0.0f);
    Throw(0.0f);
    EXPECT_EQ(TipLine().startColor, shown);
}

TEST_F(Throwing, AimingRaisesTheTutorialEventInEveryAimingFrame) {
    // A level's thrower whose event hides a hint, as content binds it.
    const auto authored = engine::ObjectTemplate::Parse(R"({
        "name": "Thrower", "template": "prefabs/Thrower", "position": [0, -10],
        "fields": { "ThrowerController": {
            "DisableTutorial": [ { "target": "Hint", "action": "GameObject.SetActive", "argument": false } ] } },
        "children": [ { "name": "Hint" } ] })",
                                                        "test thrower");
    // The authored thrower takes the place of the fixture's. It is instantiated under the level by
    // hand, so the level's own reference has to be pointed at it as well.
    engine::Destroy(&thrower->gameObject());
    engine::GameObject* go = engine::Instantiate(*authored, &level->transform());
    thrower = go->GetComponent<game::ThrowerController>();
    level->throwerController = thrower;
    driver.Frame();
    int raised = 0;
    // Counts beside the authored action on the same event, so the test sees both how often the
    // event is raised and that the content binding hides the hint.
    auto counting = thrower->DisableTutorial.AddListener([&] { ++raised; });
    engine::Transform* hint = go->transform().Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    engine::Input::FeedPointerDown(engine::Input::screenSize() * 0.5f);
    driver.Frame();
    EXPECT_EQ(raised, 0) << "the stick is still centred";
    // Each Aim() contributes one raise: 0 after the centred press, then 1 and 2. An event raised
    // once per drag would stop at 1.
    Aim(30.0f);
    Aim(40.0f);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST_F(Throwing, AThrowerAskingMoreThanThePhysicsCarriesFailsAtLoadNamingTheField) {
    // Each case pairs a JSON fragment for one field with the name the error must mention. Values
    // below and above the accepted range both appear, such as -1 and 150 for the same force.
    const struct {
        const char* fields;
        const char* field;
    } cases[] = {{R"("_powerForce": 150)", "_powerForce"},
                 {R"("_powerForce": -1)", "_powerForce"},
                 {R"("_maxIterations": 100000)", "_maxIterations"},
                 {R"("_maxDistance": 0)", "_maxDistance"},
                 {R"("_maxDistance": 1e-30)", "_maxDistance"},
                 {R"("_maxDistance": 1e20)", "_maxDistance"},
                 {R"("_rotateSpeed": 1e20)", "_rotateSpeed"},
                 {R"("_widthLine": -1)", "_widthLine"},
                 {R"("layerMask": [0, 40])", "layerMask"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = std::string(R"({ "name": "Thrower", "template": "prefabs/Thrower",
            "fields": { "ThrowerController": { )") + c.fields + " } } }";
        try {
            engine::ObjectTemplate::Parse(text, "levels/Broken.json");
            // Reached only when Parse returns without throwing. ADD_FAILURE does not end the test,
            // so the remaining cases still run, and an exception of another type is not caught
            // here.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("levels/Broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

TEST_F(Throwing, AThrowerPosedOutsideTheBoundsFailsAtLoadNamingTheField) {
    // A zero on a single axis is enough to be refused. 3e38 is still a finite float, as the
    // largest is about 3.4e38, so the position case needs a check on range and not just on
    // infinity.
    const struct {
        const char* pose;
        const char* field;
    } cases[] = {{R"("scale": [0, 0])", "field 'scale'"},
                 {R"("scale": [0, 1])", "field 'scale'"},
                 {R"("scale": [1e20, 1e20])", "field 'scale'"},
                 {R"("position": [3e38, 3e38])", "field 'position'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        // The thrower is nested in a named parent so that the message can be checked for the
        // object's whole path, Level/Thrower.
        const std::string text = std::string(R"({ "name": "Level", "children": [
            { "name": "Thrower", "template": "prefabs/Thrower", )") + c.pose + " } ] }";
        try {
            engine::ObjectTemplate::Parse(text, "levels/Broken.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("levels/Broken.json: object 'Level/Thrower': "), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

// Auto-aim: the map's angle against the angle between the aim line and the tip line.
class AutoAim : public Throwing {
protected:
    // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp(), so
    // the angle is in place by the time any set-up step reads it.
    AutoAim() { autoAimDegrees = 10.0f; }
    // The offset from fire point to target is (-0.4, 6.5), a direction of about 93.5 degrees. The
    // aims in the tests below are chosen around that angle.
    glm::vec2 TipDirection() const { return glm::normalize(kTipTarget - kFirePoint); }
    // Returns the playing map by reference so that a test can change its limit between aiming and
    // release. A map must already be playing, as the pointer is dereferenced unchecked.
    Map& Playing() const { return *play->MapInventory()->PlayingMap(); }
};

TEST_F(AutoAim, AnAimWithinTheAngleIsSentExactlyAtTheTipTarget) {
    // With the tip at about 93.5 degrees and a limit of 10, the aims are about 84.5 and 102.5 (9
    // away, corrected), then 105.5 (12 away) and 0, which are left alone.
    const struct {
        float aim;
        bool corrected;
    } cases[] = {{game::DirectionDegrees(kTipTarget - kFirePoint) - 9.0f, true},
                 {game::DirectionDegrees(kTipTarget - kFirePoint) + 9.0f, true},
                 {game::DirectionDegrees(kTipTarget - kFirePoint) + 12.0f, false},
                 {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aim);
        Retry();
        thrower = AddThrower();
        driver.Frame();
        Throw(c.aim);
        ASSERT_NE(Roll(), nullptr);
        // A corrected throw must match the target's direction to 1e-5 per component, far tighter
        // than the half degree allowed to an uncorrected one, so merely bending toward the target
        // would fail.
        if (c.corrected) {
            EXPECT_NEAR(Roll()->Direction().x, TipDirection().x, 1e-5f);
            EXPECT_NEAR(Roll()->Direction().y, TipDirection().y, 1e-5f);
        } else {
            EXPECT_NEAR(game::DirectionDegrees(Roll()->Direction()), c.aim, 0.5f);
        }
    }
}

TEST_F(AutoAim, AnAngleExactlyAtTheLimitIsCorrectedAndOneJustAboveIsNot) {
    for (bool atLimit : {true, false}) {
        SCOPED_TRACE(atLimit);
        Retry();
        thrower = AddThrower();
        driver.Frame();
        level->ShowLineTip();
        // An aim of 80 degrees lies about 13.5 from the tip line, beyond the fixture's limit of
        // 10, so whether it is corrected depends on the limit set below.
        Aim(80.0f);
        // The very angle the thrower will compute from the two lines.
        const glm::vec2 tipLeg = Point(TipLine(), 1) - Point(TipLine(), 0);
        const glm::vec2 aimLeg = Point(*thrower->_line, 1) - Point(*thrower->_line, 0);
        const float angle = game::AngleBetweenDegrees(tipLeg, aimLeg);
        // The limit is inclusive. nextafter gives the closest float below the measured angle, so
        // the two turns differ by the smallest possible step and a strict comparison would fail
        // the first.
        Playing().MaxDegreeToEnableAutoAim = atLimit ? angle : std::nextafter(angle, 0.0f);
        Release();
        ASSERT_NE(Roll(), nullptr);
        EXPECT_EQ(glm::length(Roll()->Direction() - TipDirection()) < 1e-5f, atLimit);
    }
}

// A line without length has no direction and its angle to any aim counts as 0, which passes even a
// limit of 0. The throw still goes to the real tip target, about 146 degrees away from the aim.
TEST_F(AutoAim, AZeroLengthTipLineAlwaysCorrects) {
    Playing().MaxDegreeToEnableAutoAim = 0.0f;
    TipLine().SetPositionCount(2);
    TipLine().SetPosition(0, {3.0f, 3.0f, 0.0f});
    TipLine().SetPosition(1, {3.0f, 3.0f, 0.0f});
    // Enabled beforehand, like a tip already on show, so the throw reads the two equal points set
    // here.
    TipLine().SetEnabled(true);
    Throw(-120.0f);
    ASSERT_NE(Roll(), nullptr);
    EXPECT_NEAR(Roll()->Direction().x, TipDirection().x, 1e-5f);
    EXPECT_NEAR(Roll()->Direction().y, TipDirection().y, 1e-5f);
}

// Zero is returned for a missing direction instead of the NaN that dividing by a zero length would
// give. The lengths of the other pairs differ on purpose, as only direction may count.
TEST_F(AutoAim, TheAngleBetweenTwoLinesIsZeroWhenEitherHasNoLength) {
    EXPECT_EQ(game::AngleBetweenDegrees({0.0f, 0.0f}, {1.0f, 0.0f}), 0.0f);
    EXPECT_EQ(game::AngleBetweenDegrees({1.0f, 0.0f}, {0.0f, 0.0f}), 0.0f);
    EXPECT_NEAR(game::AngleBetweenDegrees({1.0f, 0.0f}, {0.0f, 2.0f}), 90.0f, 1e-4f);
    EXPECT_NEAR(game::AngleBetweenDegrees({1.0f, 0.0f}, {-3.0f, 0.0f}), 180.0f, 1e-4f);
    // Long lines whose product of squared lengths would overflow a float still compare.
    EXPECT_NEAR(game::AngleBetweenDegrees({1e20f, 0.0f}, {1e20f, 1e20f}), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace game
