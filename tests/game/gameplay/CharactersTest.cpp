/*
 * Checks how characters are dressed and animated, how the camera is fitted to the screen, and how
 * the two tutorial hints move. The character tests run in a started game scene and read the result
 * back from the skeleton: its skin, animation name and time. The camera tests feed screen sizes
 * through the shared engine::Input state, so they put the usual size back before they end. The
 * last test needs no scene, because it asks a DragTutorial directly for its pose at chosen
 * moments.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "support/game/PlayFixture.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/visuals/TutorialTextController.h"
#include "game/gameplay/visuals/DragTutorial.h"
#include "game/gameplay/visuals/ViewportScaler.h"
#include "game/skin/SkinInventory.h"

namespace game {
namespace {

using test::PlayFixture;

// Each test gets a fresh fixture. SkinFor can be called repeatedly within one test, since it
// starts the scene only when no GamePlay exists yet.
class Characters : public PlayFixture {
protected:
    // A character of the given type in the playing map's theme, dressed by LoadSkin.
    std::string SkinFor(MapThemeEnum theme, SkinType type) {
        // The theme is written before the scene starts, so the first load already sees it. On
        // later calls the scene is running and only the map's field changes.
        MapNamed("A").Theme = theme;
        if (!GamePlay::Instance()) StartGameScene();
        auto* go = engine::GameObject::Create("Character");
        auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(engine::Resources::Require<engine::SkeletonData>("skeletons/Boy"));
        auto* character = go->AddComponent<ThemeCharacterController>();
        character->skinType = type;
        character->LoadSkin();
        EXPECT_EQ(character->ThemeEnum(), theme);
        // The skin is read after an animation has been started, so a skin lost or replaced by
        // PlayAnimation would show in the returned name too.
        character->PlayAnimation("Idle", true);
        return skeleton->skinName();
    }
};

TEST_F(Characters, TheThemeAndTheSelectedSkinsDressEachCharacter) {
    const std::string boy = manager->SkinInventory()->BoySkin()->Name();
    const std::string girl = manager->SkinInventory()->GirlSkin()->Name();
    // These two names are fixed first because the table mixes selected skins with theme skins. If
    // a selected skin were, say, "Skin2", the Captain rows could no longer tell the two sources
    // apart.
    ASSERT_EQ(boy, "Skin4");
    ASSERT_EQ(girl, "Skin13");
    // Toilet takes both selected skins, Football gives both types the same skin and Captain has
    // one for each. Dog replaces only the boy's skin and leaves the girl the selected one.
    const struct {
        MapThemeEnum theme;
        SkinType type;
        std::string skin;
    } cases[] = {
        {MapThemeEnum::Toilet, SkinType::BOY, boy},           {MapThemeEnum::Toilet, SkinType::GIRL, girl},
        {MapThemeEnum::Football, SkinType::BOY, "Football_Skin1"}, {MapThemeEnum::Football, SkinType::GIRL, "Football_Skin1"},
        {MapThemeEnum::Captain, SkinType::BOY, "Skin2"},      {MapThemeEnum::Captain, SkinType::GIRL, "Skin3"},
        {MapThemeEnum::Dog, SkinType::BOY, "Skin17"},         {MapThemeEnum::Dog, SkinType::GIRL, girl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.theme)) + " " + std::string(EnumName(c.type)));
        EXPECT_EQ(SkinFor(c.theme, c.type), c.skin);
        GamePlay::Instance()->OnRetry();  // the map's theme is read again at each load
    }
}

TEST_F(Characters, PlayingAnAnimationEveryFrameHoldsItOnItsFirstFrame) {
    StartGameScene();
    auto* go = engine::GameObject::Create("Character");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::Resources::Require<engine::SkeletonData>("skeletons/Boy"));
    auto* character = go->AddComponent<ThemeCharacterController>();
    character->PlayAnimation("Throw", false);
    driver.Frames(5);
    EXPECT_GT(skeleton->currentTime(), 0.0f);
    // Asking for the animation already playing restarts it: five frames have moved the time above
    // zero, and this call puts it back to exactly 0. A caller that repeats it each frame therefore
    // holds the first frame.
    character->PlayAnimation("Throw", false);
    EXPECT_EQ(skeleton->currentTime(), 0.0f);
    EXPECT_EQ(skeleton->animationName(), "Throw");
    EXPECT_FALSE(skeleton->loop());
}

TEST_F(Characters, TheReceiversIdleCycleShowsIdleOnlyInItsFirstRound) {
    StartGameScene();
    driver.Frame();  // the receiver starts
    auto* receiver = Level()->receiverController.Get();
    ASSERT_NE(receiver, nullptr);
    auto* skeleton = receiver->gameObject().GetComponent<engine::SkeletonAnimation>();
    const double start = engine::Time::time();
    // Waits until a moment counted from start, not from the previous call, so frame rounding does
    // not add up: at(3.0) after at(1.0) runs about two seconds. The moments must be given in
    // rising order, as the clock cannot be run back.
    auto at = [&](double seconds) {
        driver.Seconds(start + seconds - engine::Time::time());
        return skeleton->animationName();
    };
    // The moments 1, 7 and 13 lie six seconds apart, as do 3 and 9. They compare the same point of
    // successive rounds: "Idle" the first time and "Waiting" after that, with "Idle Popup" in
    // between.
    EXPECT_EQ(at(1.0), "Idle");
    EXPECT_EQ(at(3.0), "Idle Popup");
    EXPECT_EQ(at(5.9), "Idle Popup");
    EXPECT_EQ(at(7.0), "Waiting") << "the elapsed-time test is made only at a cycle's start";
    EXPECT_EQ(at(9.0), "Idle Popup");
    EXPECT_EQ(at(13.0), "Waiting");
}

TEST_F(Characters, CatchingTheRollWinsAndEndsTheIdleCycle) {
    GamePlay* play = StartGameScene();
    driver.Frame();
    auto* receiver = Level()->receiverController.Get();
    auto* skeleton = receiver->gameObject().GetComponent<engine::SkeletonAnimation>();
    // GetPaper leads to a win, which the state machine accepts only in flight, so the throw has to
    // come first.
    play->Fire(GamePlayTrigger::Throw);
    receiver->GetPaper();
    EXPECT_EQ(State(), GamePlayState::Won);
    EXPECT_EQ(skeleton->animationName(), "Get Paper");
    // Eight seconds is long enough for an idle cycle left running to have changed the animation,
    // as the timings in the test above show.
    driver.Seconds(8.0);
    EXPECT_EQ(skeleton->animationName(), "Get Paper") << "the idle cycle no longer changes it";
    EXPECT_THROW(receiver->GetPaper(), engine::InvalidOperationError) << "a second win is rejected";
}

TEST_F(Characters, NarrowScreensWidenTheCamera) {
    // The first two screens are at least half as wide as high and keep 7.35. Below that the sizes
    // fit 7.35 + 25 * (0.5 - width / height): 900 / 2000 is 0.45 and gives 7.35 + 1.25 = 8.6, and
    // 600 / 2000 is 0.3 and gives 7.35 + 5 = 12.35.
    const struct {
        glm::vec2 screen;
        float size;
    } cases[] = {{{1080, 1920}, 7.35f}, {{1000, 2000}, 7.35f}, {{900, 2000}, 8.6f}, {{600, 2000}, 12.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        engine::Input::SetScreenSize(c.screen);
        auto* go = engine::GameObject::Create("Camera");
        // The components go on while the object is inactive. The size is read straight after
        // activation with no frame run, so the fit must happen as the object wakes.
        go->SetActive(false);
        auto* camera = go->AddComponent<engine::Camera>();
        go->AddComponent<ViewportScaler>();
        go->SetActive(true);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
    }
    // The screen size is static state that outlives this test's objects, so the usual portrait
    // size is restored.
    engine::Input::SetScreenSize({1080, 1920});
}

TEST_F(Characters, AResizedWindowRefitsTheCamera) {
    engine::Input::SetScreenSize({1080, 1920});
    auto* go = engine::GameObject::Create("Camera");
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<ViewportScaler>();
    go->SetActive(true);
    ASSERT_NEAR(camera->orthographicSize, 7.35f, 1e-4f);
    engine::Input::SetScreenSize({600, 2000});  // the window made narrower
    driver.Frame();
    EXPECT_NEAR(camera->orthographicSize, 12.35f, 1e-4f);
    // Widening again must bring back the first size, which shows that the fit is worked out from
    // the screen and not added to the last result.
    engine::Input::SetScreenSize({1080, 1920});
    driver.Frame();
    EXPECT_NEAR(camera->orthographicSize, 7.35f, 1e-4f);
}

TEST_F(Characters, ATutorialLabelPulsesWithoutEnd) {
    auto* go = engine::GameObject::Create("Tutorial");
    go->AddComponent<TutorialTextController>();
    driver.Frames(2);
    // A full pulse takes about one second: up to 1.15 after the first half and back to 1 after the
    // second. The tolerance of 0.02 absorbs the frames run before and the rounding to whole
    // frames.
    driver.Seconds(0.5);
    EXPECT_NEAR(go->transform().localScale().x, 1.15f, 0.02f);
    driver.Seconds(0.5);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 0.02f);
    driver.Seconds(10.0);
    // After ten more pulses there is still exactly one tween, so it has neither run out nor been
    // joined by new ones.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
}

TEST(DragTutorialGesture, PressesPullsAlongTheAimReleasesAndStartsAgain) {
    DragTutorial tutorial;
    tutorial.pressAt = {0.5f, 1.0f};
    tutorial.pull = {1.0f, 2.0f};
    using T = DragTutorial;
    // Each moment is the sum of the phases before it, so the table follows the constants when a
    // duration is changed.
    const float pressed = T::kAppear + T::kPress, pulled = pressed + T::kPull, released = pulled + T::kRelease;
    // The position is pressAt plus the covered share of pull: half-way gives (0.5, 1) + (0.5, 1) =
    // (1, 2) and the end gives (1.5, 3). It stays there while the hand lifts and fades. One period
    // later the pose must equal the "down" row.
    const struct {
        const char* moment;
        float seconds;
        glm::vec2 position;
        float scale, alpha, ring;
    } cases[] = {
        {"appearing", 0.0f, {0.5f, 1.0f}, 1.0f, 0.0f, 0.0f},
        {"down", pressed, {0.5f, 1.0f}, T::kPressedScale, 1.0f, T::kRingAlpha},
        {"half-way", pressed + T::kPull / 2, {1.0f, 2.0f}, T::kPressedScale, 1.0f, T::kRingAlpha},
        {"pulled", pulled, {1.5f, 3.0f}, T::kPressedScale, 1.0f, T::kRingAlpha},
        {"lifted", released, {1.5f, 3.0f}, 1.0f, 1.0f, 0.0f},
        {"gone", released + T::kFade, {1.5f, 3.0f}, 1.0f, 0.0f, 0.0f},
        {"again", T::kPeriod + pressed, {0.5f, 1.0f}, T::kPressedScale, 1.0f, T::kRingAlpha},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        const DragTutorial::Pose p = tutorial.PoseAt(c.seconds);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(p.scale, c.scale, 1e-3f);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-3f);
        EXPECT_NEAR(p.ringAlpha, c.ring, 1e-3f);
    }
}

}  // namespace
}  // namespace game
