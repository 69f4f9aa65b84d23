// Level play end to end through the headless driver: the real game booted from the shipped
// content, played with the driver's commands and read back from its JSON answers.
#include "SimDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/gameplay/visuals/DragTutorial.h"
#include "game/gameplay/visuals/TutorialTextController.h"
#include "game/registry/GameResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace {

using json = nlohmann::json;

// Gives each test its own game, started in the lobby with a fixed seed so that a scripted throw
// flies the same way each run. Tests send text commands through Ask, or through Refused when the
// command must fail, and read the results from the JSON answers.
class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        brimlo::SimOptions options;
        options.seed = 1;
        options.firstScene = "Lobby";  // straight to the lobby: these are about level play
        sim = std::make_unique<brimlo::SimDriver>(options);
    }
    void TearDown() override { sim.reset(); }

    // Fails the test unless the answer says ok. A missing ok counts as false, and the failure is
    // not fatal, so the test goes on with whatever JSON came back.
    json Ask(const std::string& line) {
        const auto answer = sim->Answer(line);
        if (!answer) {
            ADD_FAILURE() << "no answer to " << line;
            return json::object();
        }
        json j = json::parse(*answer);
        if (!j.value("ok", false)) ADD_FAILURE() << line << " -> " << *answer;
        return j;
    }
    json Refused(const std::string& line) {
        // No answer at all becomes an empty object, whose ok defaults to true below, so silence
        // fails the test instead of passing for a refusal.
        json j = json::parse(sim->Answer(line).value_or("{}"));
        EXPECT_FALSE(j.value("ok", true)) << line << " was accepted";
        return j;
    }
    // From the lobby into play, then on by skipping to the level of that number.
    void PlayLevel(int level) {
        Ask("frames 1");
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Ask("fire app Play")["permitted"].get<bool>());
        ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
        // Play begins at level 1, so level 14 takes 13 skips.
        for (int i = 1; i < level; ++i) Ask("skip");
        ASSERT_EQ(State()["level"], std::to_string(level));
    }
    json State() { return Ask("state"); }
    double Now() { return State()["time"].get<double>(); }
    glm::vec2 RollAt(const json& state) {
        return {state["roll"]["position"][0].get<float>(), state["roll"]["position"][1].get<float>()};
    }

    std::unique_ptr<brimlo::SimDriver> sim;
};

// Level operations sent back to back, with no frame between them, free the level they leave at
// once: the objects alive stay as many as one level holds.
TEST_F(Driver, RetriesAndSkipsWithNoFrameBetweenHoldOneLevelAtATime) {
    PlayLevel(1);
    // The baseline is counted after one retry, so that it measures a level built the same way as
    // those compared with it.
    Ask("retry");
    const std::size_t oneLevel = engine::ObjectRegistry::Get().LiveCount();
    for (int i = 0; i < 40; ++i) Ask("retry");
    EXPECT_EQ(engine::ObjectRegistry::Get().LiveCount(), oneLevel) << "after 40 retries";
    // Five skips lead from level 1 to 6, five steps back return to 1, and the retries stay there.
    for (const char* operation : {"skip", "previous", "retry"}) {
        SCOPED_TRACE(operation);
        for (int i = 0; i < 5; ++i) Ask(operation);
        // Levels differ in size; a level held back would add its hundreds of objects.
        EXPECT_LT(engine::ObjectRegistry::Get().LiveCount(), oneLevel + oneLevel / 2);
    }
}

TEST_F(Driver, AScriptedThrowWinsTheFirstLevelWithOneBounce) {
    PlayLevel(1);
    json thrown = Ask("throw 80");  // off the ceiling onto the receiver's ledge
    EXPECT_EQ(thrown["play"], "Running");
    EXPECT_TRUE(Ask("until play=Won 3")["reached"].get<bool>());
    const json s = State();
    EXPECT_EQ(s["playPrevious"], "Running");
    // The bounce count pins the path as well as the result: a win by another route would fail
    // here.
    EXPECT_EQ(s["roll"]["CountReflect"], 1);
    EXPECT_FALSE(s["roll"]["active"].get<bool>()) << "the receiver took the roll";
    EXPECT_EQ(s["balances"]["WinPoint"], 1.0);
    EXPECT_EQ(s["map"]["name"], "Map_01");
}

TEST_F(Driver, TheThrowAndTheWinOfALevelAreFelt) {
    PlayLevel(1);
    EXPECT_EQ(Ask("haptics")["vibrations"], json::array()) << "nothing before the throw";
    Ask("throw 80");
    // Each question returns only the vibrations since the one before. That is why the win below
    // shows a single 50 and not two, and the last answer is empty.
    EXPECT_EQ(Ask("haptics")["vibrations"], json::array({50}));
    ASSERT_TRUE(Ask("until play=Won 3")["reached"].get<bool>());
    EXPECT_EQ(Ask("haptics")["vibrations"], json::array({50})) << "the win";
    Ask("wait 2");
    EXPECT_EQ(Ask("haptics")["vibrations"], json::array());
}

TEST_F(Driver, TheFirstLevelShowsTheDragUntilThePlayerAimsAndNeverOnceItIsWon) {
    const auto shown = [] {
        // The lesson is on screen only when both the hand and the label are found.
        return engine::GameObject::FindObjectOfType<game::DragTutorial>() != nullptr &&
               engine::GameObject::FindObjectOfType<game::TutorialTextController>() != nullptr;
    };
    PlayLevel(1);
    Ask("frames 1");
    ASSERT_TRUE(shown()) << "the hand and the label on a first visit";
    // Fetched after the assertion above, which guarantees it is not null. The pointer is used only
    // before the player aims, as the tutorial goes away then.
    auto* tutorial = engine::GameObject::FindObjectOfType<game::DragTutorial>();
    const glm::vec3 early = tutorial->hand->transform().position();
    Ask("wait 1.1");
    EXPECT_NE(tutorial->hand->transform().position(), early) << "the hand goes through the gesture";
    Ask("aim 60");
    Ask("frames 1");
    EXPECT_FALSE(shown()) << "both go once the player aims";
    Ask("release");
    Ask("frames 1");
    EXPECT_FALSE(shown()) << "and stay gone for the flight";
    // Not won yet: the next attempt teaches again.
    Ask("retry");
    Ask("frames 1");
    EXPECT_TRUE(shown());
    // Leaving aiming by any other way ends the lesson too.
    Ask("fire play Throw");
    Ask("frames 1");
    EXPECT_FALSE(shown());
    Ask("retry");
    Ask("frames 1");
    EXPECT_TRUE(shown());
    Ask("throw 80");
    ASSERT_TRUE(Ask("until play=Won 3")["reached"].get<bool>());
    // On the first level a step back stays on that level, so both commands rebuild it and give the
    // lesson a chance to return.
    for (const char* again : {"retry", "previous"}) {
        SCOPED_TRACE(again);
        Ask(again);
        Ask("frames 2");
        ASSERT_EQ(State()["level"], "1");
        EXPECT_FALSE(shown()) << "never again once the first level is won";
    }
    Ask("skip");
    Ask("frames 2");
    ASSERT_EQ(State()["level"], "2");
    EXPECT_FALSE(shown()) << "only the first level teaches";
}

TEST_F(Driver, TheAimLineStartsAtTheFirePointAndFollowsTheStick) {
    PlayLevel(1);
    EXPECT_EQ(Ask("aim 48")["frames"], 1) << "the finger goes down first";
    Ask("frames 1");
    const json line = Ask("line");
    ASSERT_GE(line["points"].size(), 2u);
    EXPECT_TRUE(line["enabled"].get<bool>());
    const float x0 = line["points"][0][0], y0 = line["points"][0][1];
    const float x1 = line["points"][1][0], y1 = line["points"][1][1];
    // The direction of the line's first segment, in degrees, must be the angle that was asked for.
    EXPECT_NEAR(std::atan2(y1 - y0, x1 - x0) * 180.0 / M_PI, 48.0, 0.1);
    Ask("release");
    Ask("frames 1");
    EXPECT_EQ(State()["play"], "Running");
    // The finger was already lifted by the release above, so a second one has nothing to let go.
    EXPECT_TRUE(Refused("release")["error"].get<std::string>().find("not down") != std::string::npos);
}

TEST_F(Driver, ThrowsThatLose) {
    // Angles found on the shipped levels; each ends one way only.
    struct Case {
        // The angle is text because it is pasted into the command as it stands; within is the
        // longest time in seconds from the throw to the loss.
        const char* what;
        int level;
        const char* angle;
        int reflections;
        double within;
    };
    const Case cases[] = {
        {"the eleventh reflection", 1, "8", 11, 1.5},
        {"back into the thrower after a bounce", 1, "0", 1, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, SetUp would build the new driver before its assignment destroyed the old
        // one, and two games would be alive at once.
        sim.reset();  // one game at a time
        SetUp();
        PlayLevel(c.level);
        const double start = Now();
        Ask(std::string("throw ") + c.angle);
        EXPECT_TRUE(Ask("until play=Lost 3")["reached"].get<bool>());
        const json s = State();
        EXPECT_EQ(s["roll"]["CountReflect"], c.reflections);
        // The bound tells a loss by the expected cause from one that comes later for some other
        // reason.
        EXPECT_LT(s["time"].get<double>() - start, c.within);
        EXPECT_EQ(s["balances"]["WinPoint"], 0.0);
    }
}

TEST_F(Driver, ASawBurnsTheRollAndTheLevelIsLostOnceTheBurnSoundHasPlayed) {
    PlayLevel(14);  // the saw beside the shelf
    // The expected delay is read from the clip itself, so a new sound of another length needs no
    // change here.
    const float burnSeconds = engine::AudioClips::Get("paper_on_fire")->length();
    ASSERT_GT(burnSeconds, 0.2f);
    Ask("throw 75");  // straight into the saw
    // The roll stops where it burns; the loss waits for the sound.
    glm::vec2 last{1e9f, 1e9f};
    // Counts frames in a row without movement. The far-off starting position keeps the first frame
    // from counting as still.
    int still = 0;
    double stoppedAt = -1.0;
    for (int frame = 0; frame < 300 && State()["play"] == "Running"; ++frame) {
        const json s = State();
        const glm::vec2 at = RollAt(s);
        still = glm::length(at - last) < 1e-5f ? still + 1 : 0;
        // At a count of 3 the roll has held its place for three frames of 1/60 second, so the stop
        // is dated back by 0.05: noticed at 1.00, it happened at 0.95. The test on stoppedAt keeps
        // the first stop.
        if (still == 3 && stoppedAt < 0) stoppedAt = s["time"].get<double>() - 3.0 / 60.0;
        last = at;
        Ask("frames 1");
    }
    const json lost = State();
    ASSERT_EQ(lost["play"], "Lost");
    // Still negative if the roll never rested for three frames, in which case the delay below
    // would mean nothing.
    ASSERT_GE(stoppedAt, 0.0) << "the roll stopped at the saw";
    EXPECT_NEAR(lost["time"].get<double>() - stoppedAt, burnSeconds, 0.05);
    EXPECT_EQ(lost["roll"]["CountReflect"], 0);
    EXPECT_NEAR(RollAt(lost).x, 0.5f, 0.7f);
    EXPECT_NEAR(RollAt(lost).y, 2.5f, 0.7f);
}

TEST_F(Driver, APipeMovesTheRollOutOfTheOtherPipeAndKeepsItsBounces) {
    PlayLevel(17);  // the wall across the room, a pipe through it
    Ask("throw 191");  // off the left wall into the floor pipe
    glm::vec2 last{0.0f};
    // Holds the count from the frame before, so that the jump can be shown to add no bounce.
    int bouncesBefore = -1;
    bool teleported = false;
    for (int frame = 0; frame < 300 && State()["play"] == "Running"; ++frame) {
        const json s = State();
        const glm::vec2 at = RollAt(s);
        // A move of more than 2.5 units in one frame is taken for the pipe and not for flight. The
        // first frame is left out because last does not hold a real position yet.
        if (frame > 0 && glm::length(at - last) > 2.5f && !teleported) {
            teleported = true;
            // One unit out of the upper pipe along its up axis, which points right.
            EXPECT_NEAR(at.x, -1.5f, 0.05f);
            EXPECT_NEAR(at.y, 2.5f, 0.05f);
            EXPECT_EQ(s["roll"]["CountReflect"], bouncesBefore);
        }
        bouncesBefore = s["roll"]["CountReflect"];
        last = at;
        Ask("frames 1");
    }
    // Without this the test could pass on a win that never used the pipe, since the checks in the
    // loop would not have run.
    EXPECT_TRUE(teleported);
    EXPECT_EQ(State()["play"], "Won");
}

TEST_F(Driver, TheGoalIsWonWhenTheBallLeavesIt) {
    PlayLevel(24);  // the first goal
    // The goal's box: centred at (0.5, 5.5), 1.6 by 1.2.
    auto inGoal = [](glm::vec2 p) { return std::abs(p.x - 0.5f) < 0.8f + 0.2f && std::abs(p.y - 5.5f) < 0.6f + 0.2f; };
    Ask("throw 76.2");
    bool wasInside = false;
    json s;
    for (int frame = 0; frame < 300; ++frame) {
        s = State();
        // Leaves s at the first state after the flight, so the position checked below is the one
        // at the moment of the win.
        if (s["play"] != "Running") break;
        // With the margin of 0.2 on each side, inside means x between -0.5 and 1.5 and y between
        // 4.7 and 6.3.
        if (inGoal(RollAt(s))) wasInside = true;
        Ask("frames 1");
    }
    ASSERT_EQ(s["play"], "Won");
    EXPECT_TRUE(wasInside) << "the ball went through the goal";
    EXPECT_FALSE(inGoal(RollAt(s))) << "and the win came as it left";
}

TEST_F(Driver, ARetryMidFlightStartsAFreshAttemptAndTheOldRollNeverReports) {
    PlayLevel(1);
    Ask("throw 80");
    Ask("frames 3");
    EXPECT_EQ(State()["play"], "Running");
    const json retried = Ask("retry");
    EXPECT_EQ(retried["play"], "Aiming");
    json s = State();
    // The new attempt went through map setup again and did not return straight from Running to
    // Aiming.
    EXPECT_EQ(s["playPrevious"], "InitMap");
    EXPECT_TRUE(s["roll"].is_null()) << "the old roll went with the old level";
    // Gives a leftover roll time to land and report; a win from it would change the state or the
    // balance checked next.
    Ask("wait 2");
    s = State();
    EXPECT_EQ(s["play"], "Aiming");
    EXPECT_EQ(s["balances"]["WinPoint"], 0.0);
}

TEST_F(Driver, NextPreviousAndSkipFollowTheMapOrder) {
    PlayLevel(1);
    Refused("next");  // only after a win
    EXPECT_EQ(State()["level"], "1");
    Ask("throw 80");
    Ask("until play=Won 3");
    EXPECT_EQ(Ask("next")["level"], "2");
    // Unlike next, skip needs no win first.
    EXPECT_EQ(Ask("skip")["level"], "3");
    EXPECT_EQ(Ask("previous")["level"], "2");
    EXPECT_EQ(Ask("retry")["level"], "2") << "after a step back a retry keeps the map";
    EXPECT_EQ(Ask("previous")["level"], "1");
    EXPECT_EQ(Ask("previous")["level"], "1") << "never below the first";
    EXPECT_EQ(State()["map"]["name"], "Map_01");
}

// Only the last map paid for is remembered. The first win pays 1 and the repeat nothing; skipping
// level 2 makes 2 and replaces the remembered map, so winning level 1 again pays once more and
// makes 3.
TEST_F(Driver, WinPointsArePaidOncePerMapUntilAnotherIsWon) {
    PlayLevel(1);
    auto winFirstLevel = [&] {
        Ask("throw 80");
        ASSERT_TRUE(Ask("until play=Won 3")["reached"].get<bool>());
    };
    winFirstLevel();
    Ask("retry");
    winFirstLevel();
    EXPECT_EQ(State()["balances"]["WinPoint"], 1.0);
    EXPECT_EQ(Ask("prefs")["prefs"]["LastWonMapId"], State()["map"]["id"]);
    Ask("next");
    Ask("skip");  // a skipped map pays like a won one
    EXPECT_EQ(State()["balances"]["WinPoint"], 2.0);
    // The skip ended on level 3, so two steps back reach level 1.
    Ask("previous");
    Ask("previous");
    EXPECT_EQ(State()["level"], "1");
    winFirstLevel();
    EXPECT_EQ(State()["balances"]["WinPoint"], 3.0);
}

TEST_F(Driver, PlayCommandsRefuseWhatCannotBeDone) {
    Ask("frames 1");
    Refused("aim 10");  // no game scene yet
    Refused("retry");
    Refused("fire play Start");
    Refused("until play=Nowhere 1");
    Refused("until sky=Blue 1");
    PlayLevel(1);
    // From here a level is running, so these are refused for what they ask and not for want of a
    // game scene. The state read below shows that none of them disturbed the level.
    Refused("aim 400");
    Refused("aim 10 2");
    Refused("aim nan");
    Refused("tap Nowhere/Button");
    Refused("tap NoSuchType.button");
    Refused("tap GamePlay#0.button");
    Refused("screenshot out.txt");
    // A transition the state machine does not permit is still an answered command: ok is true and
    // permitted is false, which is why this uses Ask and not Refused.
    EXPECT_FALSE(Ask("fire play Win")["permitted"].get<bool>());
    EXPECT_EQ(State()["play"], "Aiming");
    EXPECT_TRUE(Ask("fire play Throw")["permitted"].get<bool>());
    EXPECT_EQ(State()["play"], "Running");
    EXPECT_TRUE(Ask("ui")["buttons"].is_array());
}

}  // namespace
