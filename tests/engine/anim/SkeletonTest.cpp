/*
 * Checks skeleton playback from data to pose. A small test skeleton is loaded and given to a
 * SkeletonPlayer, which is stepped by hand with Update and then asked for bone positions, slot
 * attachments, colours and completion notices. Other tests feed broken JSON to the parser, build
 * the world and UI components from a template, and look up the names the game plays in its own
 * skeleton files. Times in the playback tests add up from one Update to the next, so the order of
 * the steps matters.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/AnimComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::HasSubstr;

// Turns a vector counterclockwise about the origin. The pose tests use it to work out the expected
// hand position separately from the player: shoulder position plus the rotated arm.
glm::vec2 Rotated(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Compares with a tolerance, because positions built from sines and cosines rarely match to the
// last bit.
void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class SkeletonTest : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture and the component registration are both set up before the skeleton is
        // loaded and handed to the player.
        EngineFixture::SetUp();
        RegisterAnimComponents();
        arm = Resources::Require<SkeletonData>("test/skeletons/Arm");
        player.SetData(arm);
    }
    std::shared_ptr<const SkeletonData> arm;
    SkeletonPlayer player;
};

TEST_F(SkeletonTest, SetupPoseAndAttachmentsInDrawOrder) {
    ExpectNear(player.BonePosition("shoulder"), {1, 0});
    // The shoulder is at x = 1 and the hand 2 units further along it; the rotated positions in the
    // next test use these same two numbers.
    ExpectNear(player.BonePosition("hand"), {3, 0});
    const auto drawn = player.Attachments();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].slot->name, "upper");
    EXPECT_EQ(drawn[0].attachment->kind, Attachment::Kind::Box);
    // Matrices in glm are stored by column, so column 2 of the transform holds the translation.
    ExpectNear(glm::vec2(drawn[0].transform[2]), {2, 0});  // the bar's centre: one unit along the shoulder
    EXPECT_EQ(drawn[1].attachment->kind, Attachment::Kind::Circle);
    EXPECT_EQ(drawn[1].attachment->size, glm::vec2(0.5f));
    EXPECT_NEAR(drawn[1].color.r, 128 / 255.0f, 1e-6f);  // red slot times grey ball
    EXPECT_EQ(drawn[1].color.g, 0.0f);
    EXPECT_EQ(player.skinName(), "default");
}

TEST_F(SkeletonTest, KeysInterpolateOrStepAndPoseTheChildBones) {
    player.SetAnimationName("Raise");
    player.Update(0.25f);
    // The rotation is interpolated at 90 degrees a second: 22.5 at 0.25 s here, and 54 at 0.6 s
    // below.
    EXPECT_NEAR(player.BoneRotation("shoulder"), 22.5f, 1e-4f);
    ExpectNear(player.BonePosition("hand"), glm::vec2(1, 0) + Rotated({2, 0}, 22.5f));  // stepped: not moved yet
    EXPECT_EQ(player.SlotAttachment("grip")->name, "ball");
    EXPECT_NEAR(player.SlotColor("grip").b, 0.25f, 1e-6f);

    player.Update(0.35f);  // 0.6 s
    // By now the stepped key has taken effect, so the arm is 3 units long instead of 2, with no
    // value in between.
    ExpectNear(player.BonePosition("hand"), glm::vec2(1, 0) + Rotated({3, 0}, 54.0f));
    ASSERT_NE(player.SlotAttachment("grip"), nullptr);
    EXPECT_EQ(player.SlotAttachment("grip")->kind, Attachment::Kind::Sprite);
    EXPECT_EQ(player.SlotAttachment("grip")->sprite, "test/sprites/Flag");
    const auto drawn = player.Attachments();
    ASSERT_EQ(drawn.size(), 2u);
    // Rotation does not change a column's length, so the length of the first column is the
    // horizontal scale alone.
    const float handScale = glm::length(glm::vec2(drawn[1].transform[0]));
    EXPECT_NEAR(handScale, 1.6f, 1e-4f);

    player.Update(0.2f);  // 0.8 s: hidden by a null key
    EXPECT_EQ(player.SlotAttachment("grip"), nullptr);
    // A slot without an attachment is left out of the draw list altogether, so only the arm's bar
    // remains.
    EXPECT_EQ(player.Attachments().size(), 1u);
}

TEST_F(SkeletonTest, CompletionOnceOrEveryLoop) {
    std::vector<std::string> done;
    auto sub = player.completed().Subscribe([&](const std::string& name) { done.push_back(name); });
    player.SetAnimationName("Raise");
    player.Update(0.9f);
    EXPECT_TRUE(done.empty());
    // The total of 1.1 s passes the end of the 1 s animation. Without looping, the time is held at
    // exactly 1.0 and completion is reported once.
    player.Update(0.2f);
    EXPECT_EQ(done, std::vector<std::string>{"Raise"});
    EXPECT_TRUE(player.isComplete());
    EXPECT_EQ(player.currentTime(), 1.0f);
    // Running on after the end keeps the final pose and must not report completion again.
    player.Update(1.0f);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_NEAR(player.BoneRotation("shoulder"), 90.0f, 1e-4f);

    done.clear();
    player.SetLoop(true);
    player.SetAnimationName("Still");  // duration 0.5
    player.Update(0.4f);
    // The total of 0.8 s passes the 0.5 s duration once, so one completion is reported and the
    // time wraps to 0.3.
    player.Update(0.4f);
    EXPECT_EQ(done, std::vector<std::string>{"Still"});
    EXPECT_NEAR(player.currentTime(), 0.3f, 1e-5f);
    EXPECT_FALSE(player.isComplete());
    // From 0.3 the time runs to 1.3, passing the ends at 0.5 and 1.0, which adds two completions
    // to the first. A long step must report each loop it crosses, not just one.
    player.Update(1.0f);  // two more loops in one step
    EXPECT_EQ(done.size(), 3u);
}

TEST_F(SkeletonTest, UnknownNamesAreReportedAndChangeNothing) {
    player.SetAnimationName("Raise");
    player.Update(0.25f);
    player.SetAnimationName("Dance");
    EXPECT_TRUE(log.Contains("no animation 'Dance'", LogLevel::Info));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(player.animationName(), "Raise");
    // The refused name neither restarts the current animation nor moves its time. The miss is
    // logged as information, not as an error.
    EXPECT_EQ(player.currentTime(), 0.25f);

    player.SetInitialSkinName("Red");
    EXPECT_EQ(player.skinName(), "default");  // only Initialize applies it
    player.Initialize();
    EXPECT_EQ(player.skinName(), "Red");
    EXPECT_EQ(player.currentTime(), 0.0f);
    EXPECT_EQ(player.SlotAttachment("upper")->size.y, 0.4f);
    EXPECT_EQ(player.SlotAttachment("grip")->name, "ball");  // not in Red: from the default skin
    player.SetInitialSkinName("Blue");
    player.Initialize();
    // An unknown skin leaves the one in use, so Red stays on even though Initialize ran.
    EXPECT_TRUE(log.Contains("no skin 'Blue'", LogLevel::Info));
    EXPECT_EQ(player.skinName(), "Red");
    player.SetInitialSkinName("");
    player.Initialize();
    EXPECT_EQ(player.skinName(), "default");
    EXPECT_EQ(player.SlotAttachment("upper")->size.y, 0.2f);
}

TEST_F(SkeletonTest, ReplayingEveryFrameHoldsTheFirstFrame) {
    // Each pass sets the time back to zero before a single step, so after ten passes it is one
    // frame, not ten. Code that replays an animation every frame therefore never gets past its
    // start.
    for (int i = 0; i < 10; ++i) {
        player.SetLoop(false);
        player.SetAnimationName("Raise");
        player.Initialize();
        player.Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(player.currentTime(), 1.0f / 60.0f, 1e-6f);
}

TEST(SkeletonDataTest, BadFilesNameTheFileAndThePlace) {
    // Holds a broken file and the pieces of text its error must contain, usually the path to the
    // faulty entry and the reason.
    struct Case {
        const char* text;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        {R"({"bones": [)", {"arm.json", "malformed JSON"}},
        {R"({"slots": []})", {"arm.json", "'bones' is missing"}},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})", {"bones[1]/parent", "no earlier bone 'nope'"}},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})", {"slots[0]/bone", "no bone 'x'"}},
        {R"({"bones": [{"name": "root"}], "skins": {"Red": {"ghost": {}}}})", {"skins/Red/ghost", "no such slot"}},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {"a": {"type": "star"}}}}})", {"skins/default/s/a/type", "unknown attachment type"}},
        {R"({"bones": [{"name": "root"}], "animations": {"Go": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         {"animations/Go/bones/root/rotate[1]/time", "time order"}},
        {R"({"bones": [{"name": "root", "x": "far"}]})", {"bones[0]/x", "expected a number"}},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "missing"}]})",
         {"slots/s", "no attachment 'missing'"}},
    };
    for (const Case& c : cases) {
        // Parsing must throw a ContentError. A normal return is recorded as a failure, and an
        // exception of another type leaves the loop and fails the test.
        try {
            SkeletonData::Parse(c.text, "arm.json");
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            // The file name is required for every case, including those whose fragments do not
            // list it.
            EXPECT_THAT(e.what(), HasSubstr("arm.json")) << c.text;
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f)) << c.text;
        }
    }
}

TEST_F(SkeletonTest, WorldAndUiFormsFromATemplate) {
    auto t = ObjectTemplate::Parse(R"({"name": "Thrower", "position": [10, 5], "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonData": "test/skeletons/Arm", "animationName": "Raise",
                                                  "loop": true, "initialSkinName": "Red"}},
        {"type": "SkeletonGraphic", "fields": {"skeletonData": "test/skeletons/Arm", "pixelsPerUnit": 50}}]})",
                                   "thrower.json");
    GameObject* go = Instantiate(t);
    auto* world = go->GetComponent<SkeletonAnimation>();
    auto* ui = go->GetComponent<SkeletonGraphic>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(world->skinName(), "Red");
    EXPECT_EQ(world->animationName(), "Raise");
    EXPECT_TRUE(world->loop());
    const glm::vec3 hand = world->BoneWorldPosition("hand");
    // The object stands at (10, 5) and the hand is 3 units along x in the setup pose, which gives
    // 13.
    EXPECT_NEAR(hand.x, 13.0f, 1e-4f);
    EXPECT_NEAR(hand.y, 5.0f, 1e-4f);
    // The UI form works in pixels: 3 units at 50 pixels per unit make 150, without the object's
    // own position.
    EXPECT_EQ(ui->BoneLocalPosition("hand"), glm::vec2(150, 0));
    // The template names no animation for this component, so none is playing.
    EXPECT_EQ(ui->animationName(), "");

    // Thirty frames come to half a second, so the driver's frames advance the component without
    // any call to Update here.
    driver.Frames(30);
    EXPECT_NEAR(world->currentTime(), 0.5f, 1e-3f);

    // The game's way of playing: loop flag, name, then a re-initialisation from the first frame.
    world->SetLoop(false);
    world->SetAnimationName("Still");
    world->Initialize(true);
    EXPECT_EQ(world->currentTime(), 0.0f);
    EXPECT_FALSE(world->loop());
    world->SetAnimationName("Nope");
    // As with the plain player, an unknown name leaves the current animation in place.
    EXPECT_EQ(world->animationName(), "Still");

    // The UI form is the same player with the same surface.
    ui->SetInitialSkinName("Red");
    ui->SetAnimationName("Raise");
    ui->Initialize(true);
    EXPECT_EQ(ui->skinName(), "Red");
    EXPECT_EQ(ui->animationName(), "Raise");
}

// Loads the game's own skeletons and looks up the names by exact text. Spellings such as "Resuilt
// Win" are part of those names, so changing one in the data or in this list alone makes the lookup
// fail.
TEST(GameSkeletonsTest, CharactersCarryTheNamesTheGamePlays) {
    RegisterAnimComponents();
    const std::vector<std::string> characterAnimations = {
        "Idle", "Idle Paper", "Aim", "Throw", "Happy", "Paper Hit", "Idle Popup", "Waiting", "Get Paper", "Lose",
        "Resuilt Win", "Resuilt Foot Ball", "Resuilt Win Captain", "Hurt cry", "None"};
    std::vector<std::string> skins = {"default", "Football_Skin1"};
    for (int i = 1; i <= 17; ++i) skins.push_back("Skin" + std::to_string(i));
    // Both characters must offer the same 15 animations and 19 skins: the two named above plus
    // Skin1 to Skin17.
    for (const char* path : {"skeletons/Boy", "skeletons/Girl"}) {
        auto data = Resources::Require<SkeletonData>(path);
        for (const auto& a : characterAnimations) EXPECT_NE(data->FindAnimation(a), nullptr) << path << " " << a;
        for (const auto& s : skins) EXPECT_NE(data->FindSkin(s), nullptr) << path << " " << s;
    }
    auto dog = Resources::Require<SkeletonData>("skeletons/Dog");
    for (const char* a : {"Resuilt Win", "Resuilt Lose", "None"}) EXPECT_NE(dog->FindAnimation(a), nullptr) << a;
    auto button = Resources::Require<SkeletonData>("skeletons/Button");
    // The slash belongs to the animation's name, and the whole string is passed as a single key.
    for (const char* a : {"Button/Idle", "Button/Activated"}) EXPECT_NE(button->FindAnimation(a), nullptr) << a;
    auto pipe = Resources::Require<SkeletonData>("skeletons/Pipe");
    for (const char* a : {"Wind/Wind blows in", "Wind/Wind blows out"}) EXPECT_NE(pipe->FindAnimation(a), nullptr) << a;
}

}  // namespace
