// Lasers and their buttons, pipe groups, moving plates, and the prop templates themselves.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reactive/EventBroker.h"
#include "engine/render/SpriteRenderer.h"
#include "support/game/MechanicsFixture.h"
#include "game/gameplay/events/TriggerPipeEvent.h"
#include "game/gameplay/obstacles/LaserTrapController.h"
#include "game/gameplay/obstacles/LaserTrigger.h"
#include "game/gameplay/obstacles/PipeController.h"
#include "game/gameplay/obstacles/PlateController.h"

#include <cmath>
#include <string>

namespace game {
namespace {

using test::MechanicsFixture;
using game::GamePlayState;

class Obstacles : public MechanicsFixture {};

TEST_F(Obstacles, EveryPropTemplateLoadsAndBuilds) {
    for (const char* path : {"prefabs/Roll", "prefabs/HitSparks", "prefabs/Thrower", "prefabs/Laser", "prefabs/Saw",
                             "prefabs/PipePair", "prefabs/Plate", "prefabs/Goal"}) {
        SCOPED_TRACE(path);
        // The props are built well below the origin and then live for two frames together, so
        // errors from their first frames count as well as those from loading.
        EXPECT_NO_THROW(Spawn(path, {0.0f, -20.0f}));
    }
    driver.Frames(2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Obstacles, TheButtonSwitchesTheLaserOffForGoodWhenTheRollPassesOverIt) {
    engine::GameObject* laser = Spawn("prefabs/Laser", {0.0f, 3.0f});  // its button sits 3 below, at the origin
    auto* trap = laser->GetComponent<game::LaserTrapController>();
    auto* button = trap->_laserTrigger.Get();
    auto* buttonAnimation = button->gameObject().GetComponent<engine::SkeletonAnimation>();
    driver.Frame();
    EXPECT_TRUE(button->CurrentState().Value());
    EXPECT_TRUE(trap->_laser->activeSelf());
    EXPECT_EQ(buttonAnimation->animationName(), "Button/Idle");

    game::ProjectileBouncing* roll = Launch({-3.0f, 0.15f}, 0.0f);
    // Stops in the very frame in which the button reads off, so the beam and the animation are
    // checked without delay. The cap of 30 frames ends the loop if the roll misses.
    for (int i = 0; i < 30 && button->CurrentState().Value(); ++i) driver.Frame();
    EXPECT_FALSE(button->CurrentState().Value());
    EXPECT_FALSE(trap->_laser->activeSelf());
    EXPECT_EQ(buttonAnimation->animationName(), "Button/Activated");
    EXPECT_TRUE(buttonAnimation->loop());
    driver.Frames(30);  // the roll has left the button
    EXPECT_FALSE(trap->_laser->activeSelf()) << "nothing switches it on again";
    // Passing over the button does not use up the roll.
    EXPECT_TRUE(roll->gameObject().activeSelf());
}

TEST_F(Obstacles, ALaserStartsOnEvenForASubscriberThatCameLate) {
    engine::GameObject* laser = Spawn("prefabs/Laser", {0.0f, 3.0f});
    auto* button = laser->GetComponent<game::LaserTrapController>()->_laserTrigger.Get();
    int told = 0;
    // Skip(1) drops the value handed over on subscribing, so only later messages are counted. The
    // state was true all along, hence a count of 1 means that the button published the same value
    // once more.
    button->CurrentState().AsObservable().Skip(1).Subscribe([&](const bool& on) { told += on ? 1 : 0; }).AddTo(
        level->gameObject());
    driver.Frame();
    EXPECT_EQ(told, 1) << "the button repeats that it is on before its first frame";
}

// Builds a pipe pair and records the roll at the moment of the teleport event. Reading it after
// the frame would be too late for exact numbers, because the roll may have flown on by then.
class Pipes : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        pipes = Spawn("prefabs/PipePair", {0.0f, -3.0f});  // PipeIn at (0, -3), PipeOut at (3, -3)
        exitPipe = pipes->transform().Find("PipeOut");
        ASSERT_NE(exitPipe, nullptr);
        // The frame comes before the subscription below, whose handler has to run after the pipe
        // group's own; called earlier, it would record the roll still at the inlet.
        driver.Frame();
        engine::EventBroker::Receive<game::TriggerPipeEvent>()
            .Subscribe([this](const game::TriggerPipeEvent& e) {
                ++teleports;
                enteredPipe = e.namePipe;
                // The reference to the roll can be empty; then only the count and the pipe's name
                // are recorded.
                if (engine::GameObject* paper = e.toiletPaper.Get()) {
                    // Runs after the pipe group's own handler: the roll has just moved.
                    at = glm::vec2(paper->transform().position());
                    velocity = paper->GetComponent<engine::Rigidbody2D>()->velocity();
                    rotation = paper->transform().angle();
                }
            })
            .AddTo(level->gameObject());
    }
    // A roll that bounced off a ceiling once, then falls into PipeIn.
    game::ProjectileBouncing* DropIntoTheInlet() {
        // The underside of the ceiling is at 4 - 0.5 = 3.5. The roll climbs from y = 1, bounces
        // there once and falls along x = 0 to the inlet at y = -3.
        Wall({0.0f, 4.0f}, {4.0f, 1.0f});
        game::ProjectileBouncing* roll = Launch({0.0f, 1.0f}, 90.0f);
        // Ends with the frame of the first teleport, or after 60 frames without one, so callers
        // check the count themselves.
        for (int i = 0; i < 60 && teleports == 0; ++i) driver.Frame();
        return roll;
    }

    engine::GameObject* pipes = nullptr;
    engine::Transform* exitPipe = nullptr;
    int teleports = 0;
    std::string enteredPipe;
    glm::vec2 at{0.0f}, velocity{0.0f};
    float rotation = 0.0f;
};

TEST_F(Pipes, TheRollComesOutOneUnitAboveTheOtherPipeAlongItsUpAxis) {
    // Turning by -90 degrees takes the up axis from (0, 1) to (1, 0). The roll must therefore
    // appear at (3, -3) + (1, 0) = (4, -3), with its speed of 50 along +x and an angle of 0.
    exitPipe->SetLocalAngle(-90.0f);  // the outlet points along +x
    game::ProjectileBouncing* roll = DropIntoTheInlet();
    ASSERT_EQ(teleports, 1);
    EXPECT_EQ(enteredPipe, "PipeIn");
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
    EXPECT_NEAR(at.y, -3.0f, 1e-4f);
    EXPECT_NEAR(velocity.x, 50.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(rotation, 0.0f, 1e-3f);
    EXPECT_EQ(roll->CountReflect(), 1) << "a teleport keeps the reflection count";
    // Direction() still gives the launch heading, straight up, although the roll has since bounced
    // down and left the outlet sideways.
    EXPECT_EQ(glm::length(roll->Direction() - glm::vec2(0.0f, 1.0f)) < 1e-5f, true) << "nor touches the direction";
    driver.Frames(5);
    EXPECT_GT(roll->transform().position().x, 5.0f) << "it flies on out of the outlet";
    EXPECT_EQ(teleports, 1) << "coming out does not enter the outlet";
}

TEST_F(Pipes, AnInactiveOtherPipeSendsTheRollToTheNextActiveOne) {
    exitPipe->gameObject().SetActive(false);
    // A bare child object is enough for an exit: the roll needs only its transform. With local
    // position (-4, 0) under the group at (0, -3) it stands at (-4, -3), and one unit along its up
    // axis gives (-4, -2).
    auto* spare = engine::GameObject::Create("Spare");
    spare->transform().SetParent(&pipes->transform(), false);
    spare->transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
    DropIntoTheInlet();
    ASSERT_EQ(teleports, 1);
    EXPECT_NEAR(at.x, -4.0f, 1e-4f);
    EXPECT_NEAR(at.y, -2.0f, 1e-4f);
    // The spare is not turned, so a roll that fell into the inlet leaves it upwards.
    EXPECT_NEAR(velocity.y, 50.0f, 1e-3f);
}

TEST_F(Pipes, WithNoOtherOpenPipeTheRollFliesOnThroughTheMouth) {
    exitPipe->gameObject().SetActive(false);
    game::ProjectileBouncing* roll = DropIntoTheInlet();
    ASSERT_EQ(teleports, 1);
    // The event is still sent, but the velocity stays that of the fall, and five frames later the
    // roll is more than a unit below the inlet.
    EXPECT_NEAR(velocity.y, -50.0f, 1e-3f);
    driver.Frames(5);
    EXPECT_LT(roll->transform().position().y, -4.0f);
    EXPECT_EQ(Errors(), "");
}

class Plates : public MechanicsFixture {
protected:
    // Sets the fields before any frame has run, so that the plate starts its move with these
    // values.
    game::PlateController* AddPlate(bool alphabet = false, float timeMove = 0.5f) {
        engine::GameObject* go = Spawn("prefabs/Plate", {0.0f, 10.0f});  // its end is 3 to the right
        auto* plate = go->GetComponent<game::PlateController>();
        plate->_isAlphabet = alphabet;
        plate->_timeMove = timeMove;
        return plate;
    }
};

TEST_F(Plates, APlateMovesWhileAimingAndStopsWhereItIsWhenPlayLeavesRunning) {
    for (auto leave : {game::GamePlayTrigger::Win, game::GamePlayTrigger::Lose, game::GamePlayTrigger::Retry}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // Each way of leaving play needs a fresh level, since the trigger of the previous round
        // has ended it.
        Retry();
        game::PlateController* plate = AddPlate();
        // A retry destroys the level and the plate with it; through this reference the test can
        // still look at the plate's tween afterwards.
        engine::Ref<game::PlateController> kept(plate);
        driver.Frame();
        const float start = plate->transform().position().x;
        driver.Frames(10);
        EXPECT_GT(plate->transform().position().x, start + 0.1f) << "already moving while aiming";
        play->Fire(game::GamePlayTrigger::Throw);
        driver.Frames(3);
        play->Fire(leave);
        plate = kept.GetEvenIfDestroyed();
        ASSERT_NE(plate, nullptr);
        // No frame runs between the trigger and this check, so the tween has to end within Fire
        // itself.
        EXPECT_FALSE(plate->plateTween().IsActive());
        if (leave == game::GamePlayTrigger::Retry) continue;  // the old level goes at the frame's end
        const glm::vec3 stopped = plate->transform().position();
        driver.Frames(20);
        EXPECT_EQ(plate->transform().position(), stopped);
    }
}

TEST_F(Plates, AnAlphabetPlateTurnsRoundAtEachEndAndKeepsMoving) {
    game::PlateController* plate = AddPlate(/*alphabet=*/true, /*timeMove=*/0.5f);
    driver.Frame();
    EXPECT_EQ(plate->transform().localScale().x, 1.0f);
    // One leg takes 0.5 s. At 0.55 s the plate has just turned at the far end, x = 3, and is still
    // close to it.
    driver.Seconds(0.55);
    EXPECT_EQ(plate->transform().localScale().x, -1.0f);
    EXPECT_NEAR(plate->transform().position().x, 3.0f, 0.2f);
    // Now about 1.05 s have passed: the second leg is over too, so the scale is back to 1 and the
    // plate is near x = 0.
    driver.Seconds(0.5);
    EXPECT_EQ(plate->transform().localScale().x, 1.0f);
    EXPECT_LT(plate->transform().position().x, 1.0f) << "on its way back to the start";
    const glm::vec3 scale = plate->transform().localScale();
    EXPECT_EQ(scale.y, 1.0f);
    EXPECT_EQ(scale.z, 1.0f) << "the depth scale stays, so the plate's space stays invertible";
    // A scale of 0 on one axis would leave the transform without an inverse, and the converted
    // point could be infinite or not a number.
    EXPECT_TRUE(std::isfinite(plate->transform().InverseTransformPoint({1.0f, 1.0f, 0.0f}).x));
}

TEST_F(Plates, APlateMoveTooShortToTweenFailsAtLoadNamingTheField) {
    // The range is closed at both ends: 1e9 is refused just like a tiny, zero or negative time.
    for (const char* timeMove : {"1e-9", "0", "-1", "1e9"}) {
        SCOPED_TRACE(timeMove);
        // The field is overridden from a level file, and the message has to name that file and its
        // object, not the prefab the plate comes from.
        const std::string text = std::string(R"({ "name": "Plate", "template": "prefabs/Plate",
            "fields": { "PlateController": { "_timeMove": )") + timeMove + " } } }";
        try {
            engine::ObjectTemplate::Parse(text, "levels/Broken.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("levels/Broken.json: object 'Plate': component 'PlateController': "
                                                 "field '_timeMove'"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(Plates, ACarriedItemMovesWithThePlate) {
    game::PlateController* plate = AddPlate(false, 1.0f);
    auto* crate = engine::GameObject::Create("Crate");
    crate->transform().SetParent(&level->transform(), false);
    // The crate starts one unit above the plate and is a child of the level, not of the plate, so
    // it moves only because it is the carried item.
    crate->transform().SetPosition({0.0f, 11.0f, 0.0f});
    plate->_carriedItemTrans = crate;
    driver.Frame();
    driver.Seconds(1.0);
    EXPECT_NEAR(crate->transform().position().x, 3.0f, 0.1f);
    // The crate goes to the far point (3, 10) itself: its starting offset of one unit is not kept.
    EXPECT_NEAR(crate->transform().position().y, 10.0f, 0.1f) << "carried to the plate's far point";
    play->Fire(game::GamePlayTrigger::Throw);
    play->Fire(game::GamePlayTrigger::Lose);
    // The crate has a tween of its own beside the plate's, which must end with play as well.
    EXPECT_FALSE(plate->carriedItemTween().IsActive());
}

class FootballPlates : public Plates {
protected:
    // The constructor runs before SetUp, so the theme is chosen by the time the fixture sets
    // itself up.
    FootballPlates() { theme = MapThemeEnum::Football; }
};

TEST_F(FootballPlates, APlateWearsTheSpriteOfTheTheme) {
    game::PlateController* plate = AddPlate();
    driver.Frame();
    EXPECT_EQ(plate->gameObject().GetComponent<engine::SpriteRenderer>()->sprite()->name, "Plate_Football");
}

}  // namespace
}  // namespace game
