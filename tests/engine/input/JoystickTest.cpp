/*
 * Feeds pointer events to Input and checks what Input and FloatingJoystick report after the next
 * frame. Fed events wait until driver.Frame() takes them in, so each test follows the order feed,
 * frame, read. The joystick takes the press point as its base and turns the finger's distance from
 * it, divided by handleRange, into a direction no longer than one.
 */
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/modules/EngineReset.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

class JoystickTest : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The game object owns the component; the fixture keeps a plain pointer, valid until a
        // test destroys the object or resets the engine.
        stick = GameObject::Create("Joystick")->AddComponent<FloatingJoystick>();
        stick->areaMin = {0, 0};
        stick->areaMax = {1080, 900};  // the lower part of a 1080x1920 screen
        // A range of 100 makes the numbers easy to follow: 30 units of finger travel read as 0.3.
        stick->handleRange = 100.0f;
    }
    FloatingJoystick* stick = nullptr;
};

TEST(InputTest, PointerStatesFollowTheFedEventsOneChangePerFrame) {
    ResetEngine();
    // This test has no fixture, so it resets the engine itself and brings its own driver.
    HeadlessDriver driver;
    Input::FeedPointerDown({10, 20});
    Input::FeedPointerUp({10, 20});  // a tap inside one frame
    driver.Frame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerReleased());
    // The release fed before the first frame was kept back and arrives here, so even the shortest
    // tap is seen as held for one frame.
    driver.Frame();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerReleased());
    Input::FeedPointerDown({1, 1});
    driver.Frame();
    Input::FeedPointerMove({5, 6});
    Input::FeedPointerUp({7, 8});
    Input::FeedPointerDown({30, 40});  // pressed again at once: seen on the next frame
    driver.Frame();
    EXPECT_TRUE(Input::pointerReleased());
    EXPECT_FALSE(Input::pointerDown());
    // The frame took the move and the release, then stopped before the new press: the position is
    // the release point, not (30, 40).
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(7, 8));
    driver.Frame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(30, 40));
    driver.Frame();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    // The pointer is still held here, so the reset has a press to forget.
    ResetEngine();
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(JoystickTest, AppearsWhereTheFingerGoesDownAndRestsAtZero) {
    driver.Frame();
    EXPECT_FALSE(stick->visible());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Input::FeedPointerDown({300, 400});
    driver.Frame();
    EXPECT_TRUE(stick->visible());
    EXPECT_EQ(stick->basePosition(), glm::vec2(300, 400));
    EXPECT_EQ(stick->handlePosition(), glm::vec2(300, 400));
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Input::FeedPointerMove({330, 360});
    driver.Frame();
    // (330 - 300) / 100 = 0.3 and (360 - 400) / 100 = -0.4; the y axis is not flipped.
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), -0.4f, 1e-6f);
    EXPECT_EQ(stick->handlePosition(), glm::vec2(330, 360));
}

TEST_F(JoystickTest, DeflectionIsClampedToLengthOne) {
    Input::FeedPointerDown({500, 500});
    driver.Frame();
    Input::FeedPointerMove({500 + 300, 500 + 400});  // five handle ranges away
    driver.Frame();
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-6f);
    // The raw offset (3, 4) has length 5 and is scaled as a whole to (0.6, 0.8), which keeps its
    // angle; clamping each axis alone would give (1, 1).
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-6f);
    EXPECT_NEAR(glm::distance(stick->handlePosition(), stick->basePosition()), 100.0f, 1e-3f);
    // PointerFor goes the other way, from direction to finger position: 500 + 0.6 * 100 = 560 and
    // 500 + 0.8 * 100 = 580.
    EXPECT_EQ(stick->PointerFor(stick->basePosition(), {0.6f, 0.8f}), glm::vec2(560, 580));
}

TEST_F(JoystickTest, DeadZoneAndSingleAxis) {
    stick->deadZone = 0.2f;
    Input::FeedPointerDown({500, 500});
    driver.Frame();
    Input::FeedPointerMove({515, 500});
    driver.Frame();
    // 15 / 100 = 0.15 lies inside the dead zone of 0.2.
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(stick->handlePosition(), glm::vec2(515, 500));  // the handle still follows the finger
    Input::FeedPointerMove({525, 500});
    driver.Frame();
    // Past the dead zone the deflection is taken as it is, 25 / 100 = 0.25, and not rescaled to
    // start from zero at the zone's edge.
    EXPECT_NEAR(stick->Horizontal(), 0.25f, 1e-6f);

    stick->axes = FloatingJoystick::Axes::Vertical;
    Input::FeedPointerMove({600, 450});
    driver.Frame();
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    // The horizontal part is dropped before the clamp: (1.0, -0.5) becomes (0, -0.5). Clamping
    // first would shorten the vertical part to about -0.45.
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-6f);
}

TEST_F(JoystickTest, ReleaseReturnsToZeroAndHides) {
    Input::FeedPointerDown({500, 500});
    driver.Frame();
    Input::FeedPointerMove({450, 500});
    driver.Frame();
    ASSERT_NEAR(stick->Horizontal(), -0.5f, 1e-6f);
    Input::FeedPointerUp({450, 500});
    driver.Frame();
    EXPECT_TRUE(Input::pointerReleased());  // the release frame already reads zero
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->visible());
}

TEST_F(JoystickTest, PressOutsideItsAreaIsIgnoredUntilTheNextPress) {
    Input::FeedPointerDown({500, 1500});
    driver.Frame();
    Input::FeedPointerMove({500, 800});  // dragging into the area does not start it
    driver.Frame();
    EXPECT_FALSE(stick->visible());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Input::FeedPointerUp({500, 800});
    driver.Frame();
    Input::FeedPointerDown({200, 200});
    driver.Frame();
    EXPECT_TRUE(stick->visible());
}

TEST_F(JoystickTest, UpdatesSeeThisFramesDirectionAndAHiddenStickReadsZero) {
    struct Reader : Component {
        // A Ref, because the reader goes on updating after the stick is destroyed at the end of
        // the test; its check in Update then skips the read.
        Ref<FloatingJoystick> stick;
        glm::vec2 seen{0.0f};
        void Update() override {
            if (stick) seen = stick->Direction();
        }
    };
    // Created before the stick: its Update runs first, yet it reads the direction of this frame.
    ResetEngine();
    auto* reader = GameObject::Create("Thrower")->AddComponent<Reader>();
    // Takes the place of the stick from SetUp, which belonged to the session before the reset. The
    // area keeps its defaults here.
    stick = GameObject::Create("Joystick")->AddComponent<FloatingJoystick>();
    stick->handleRange = 100.0f;
    reader->stick = stick;
    Input::FeedPointerDown({100, 100});
    driver.Frame();
    Input::FeedPointerMove({100, 150});
    driver.Frame();
    EXPECT_NEAR(reader->seen.y, 0.5f, 1e-6f);

    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->visible());
    // The finger is still down and moving, yet an inactive stick does not pick it up.
    Input::FeedPointerMove({100, 200});
    driver.Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Destroy(&stick->gameObject());
    driver.Frames(2);  // a destroyed stick drops out of the input phase
}

}  // namespace
