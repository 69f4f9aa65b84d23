#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <optional>

namespace {

using engine::SdlAppOptions;

TEST(SdlAppOptions, ParsesScriptedCapturesAndRejectsBadArguments) {
    std::string error;
    auto o = SdlAppOptions::Parse({"--screenshot", "/tmp/a.png", "--frames", "30", "--size", "270x585"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenshot, "/tmp/a.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->size, glm::ivec2(270, 585));

    auto plain = SdlAppOptions::Parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->size) << "fitted to the display";
    EXPECT_EQ(plain->frames, 0);
    EXPECT_EQ(SdlAppOptions::Parse({"--screenshot", "x.png"}, error)->frames, 1);  // one frame is enough

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "3x"}, {"--size", "540"}, {"--size", "4x4"}, {"--size", "540x99999"},
             {"--size", "-540x1170"}, {"--fullscreen"}}) {
        error.clear();
        EXPECT_FALSE(SdlAppOptions::Parse(bad, error)) << bad.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(SdlAppWindow, FitsTheDisplaysUsableAreaAtThePortraitShapeCentred) {
    using engine::WindowRect;
    const glm::vec2 phone{9.0f, 19.5f};
    const struct {
        const char* display;
        WindowRect usable;
        glm::ivec2 before, after;  // the window manager's frame
        std::optional<glm::ivec2> size;
        WindowRect expected;
    } cases[] = {
        // A 1280x1024 screen: as tall as it is, 472 wide, in the middle.
        {"1280x1024", {{0, 0}, {1280, 1024}}, {0, 0}, {0, 0}, std::nullopt, {{404, 0}, {472, 1024}}},
        // A title bar and borders come off the room; the frame is centred with the window.
        {"framed", {{0, 0}, {1280, 1024}}, {2, 30}, {2, 2}, std::nullopt, {{411, 30}, {457, 992}}},
        // A task bar on top and a dock on the left move the usable area.
        {"task bar", {{64, 28}, {1856, 1052}}, {0, 0}, {0, 0}, std::nullopt, {{749, 28}, {485, 1052}}},
        // Too narrow for the height: the width decides.
        {"narrow", {{0, 0}, {300, 1024}}, {0, 0}, {0, 0}, std::nullopt, {{0, 187}, {300, 650}}},
        // --size is kept, centred; one larger than the display starts at its corner.
        {"--size", {{0, 0}, {1280, 1024}}, {0, 0}, {0, 0}, glm::ivec2(270, 585), {{505, 219}, {270, 585}}},
        {"--size too big", {{0, 0}, {1280, 1024}}, {0, 30}, {0, 0}, glm::ivec2(540, 1170), {{370, 30}, {540, 1170}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const WindowRect got = engine::FitWindow(c.usable, c.before, c.after, phone, c.size);
        EXPECT_EQ(got.position, c.expected.position);
        EXPECT_EQ(got.size, c.expected.size);
        if (!c.size) {
            // Inside the usable area, frame included.
            EXPECT_GE(got.position.x - c.before.x, c.usable.position.x);
            EXPECT_GE(got.position.y - c.before.y, c.usable.position.y);
            EXPECT_LE(got.position.x + got.size.x + c.after.x, c.usable.position.x + c.usable.size.x);
            EXPECT_LE(got.position.y + got.size.y + c.after.y, c.usable.position.y + c.usable.size.y);
        }
    }
}

TEST(SdlAppPointer, WindowPointsBecomeBottomLeftPixelsOnHighDpiScreens) {
    EXPECT_EQ(engine::WindowToScreen({0, 0}, {540, 1170}, {540, 1170}), glm::vec2(0, 1170));
    EXPECT_EQ(engine::WindowToScreen({540, 1170}, {540, 1170}, {540, 1170}), glm::vec2(540, 0));
    // A window of 540x1170 points drawn at twice the pixels.
    EXPECT_EQ(engine::WindowToScreen({100, 200}, {540, 1170}, {1080, 2340}), glm::vec2(200, 2340 - 400));
}

TEST(SdlAppPointer, FingersBecomeBottomLeftPixelsAndStayOnTheScreen) {
    EXPECT_EQ(engine::FingerToScreen({0, 0}, {1170, 2532}), glm::vec2(0, 2532));
    EXPECT_EQ(engine::FingerToScreen({0.5f, 0.25f}, {1170, 2532}), glm::vec2(585, 1899));
    // A finger dragged off the canvas keeps reporting from its edge.
    EXPECT_EQ(engine::FingerToScreen({-0.2f, 1.5f}, {1170, 2532}), glm::vec2(0, 0));
}

TEST(SdlAppPointer, SafeInsetsInPointsBecomeTheSafeAreaInPixels) {
    struct Case {
        const char* name;
        engine::ScreenInsets insets;
        engine::Rect expected;
    };
    // A 390x844-point page drawn at 3x.
    const Case cases[] = {
        {"none", {}, {{0, 0}, {1170, 2532}}},
        {"a notch and a home bar", {47, 0, 34, 0}, {{0, 102}, {1170, 2532 - 141}}},
        {"landscape sides", {0, 47, 21, 47}, {{141, 63}, {1170 - 141, 2532}}},
        {"more than half the screen keeps the middle", {900, 0, 900, 0}, {{0, 1266}, {1170, 1266}}},
        {"negative insets count as none", {-10, -10, -10, -10}, {{0, 0}, {1170, 2532}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SafeAreaOf(c.insets, {390, 844}, {1170, 2532}), c.expected) << c.name;
}

using SdlAppRun = brimlo::test::EngineFixture;

TEST_F(SdlAppRun, AScriptedRunWritesTheWindowsLastFrame) {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "run under ctest (SDL_VIDEODRIVER=dummy)";
    const auto path = brimlo::test::TempPath("window.png");
    std::filesystem::remove(path);
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = engine::Color{1, 0, 0, 1};
    const glm::vec2 screenBefore = engine::Input::screenSize();
    {
        SdlAppOptions o;
        o.size = {60, 130};
        o.screenshot = path;
        o.frames = 3;
        o.fps = 1000.0;
        engine::SdlApp app(o);
        ASSERT_TRUE(app.Open());
        EXPECT_EQ(engine::Input::screenSize(), glm::vec2(60, 130));
        EXPECT_EQ(app.Run(), 0);
    }
    engine::Input::SetScreenSize(screenBefore);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto shot = engine::Texture::FromPng("window", path);
    EXPECT_EQ(shot->width(), 60);
    EXPECT_EQ(shot->height(), 130);
    // Decoded through the image decoder the app installed: the camera's red background.
    ASSERT_FALSE(shot->pixels().empty());
    EXPECT_EQ(shot->pixels()[0], 255);
    EXPECT_EQ(shot->pixels()[1], 0);
    EXPECT_TRUE(log.Contains("screenshot:", engine::LogLevel::Info));
    std::filesystem::remove(path);
}

// A feed that holds the first frames, then lets four run and ends.
class HoldingFeed final : public engine::SdlFrameFeed {
public:
    int asked = 0, ran = 0;
    bool BeforeFrame() override {
        if (++asked <= 2) return false;
        ++ran;
        return true;
    }
    bool Finished() const override { return ran == 4; }
    void TogglePause() override {}
    void Step() override {}
};

TEST_F(SdlAppRun, AFedRunHoldsFramesWhenToldAndRunsEachAtTheFixedFrameTime) {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "run under ctest (SDL_VIDEODRIVER=dummy)";
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    const glm::vec2 screenBefore = engine::Input::screenSize();
    HoldingFeed feed;
    {
        SdlAppOptions o;
        o.size = {60, 130};
        o.fps = 1000.0;
        o.fixedFrameSeconds = 0.05;
        engine::SdlApp app(o);
        ASSERT_TRUE(app.Open());
        app.SetFrameFeed(&feed);
        EXPECT_EQ(app.Run(), 0);
    }
    engine::Input::SetScreenSize(screenBefore);
    EXPECT_EQ(feed.asked, 6);
    EXPECT_EQ(engine::Time::frameCount(), 4);
    // Exactly four frame times, whatever the wall clock measured meanwhile.
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 0.2);
    EXPECT_NEAR(engine::Time::time(), 0.2, 1e-6);
}

}  // namespace
