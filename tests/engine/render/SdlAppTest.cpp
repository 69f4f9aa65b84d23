#include "engine/backend/sdl/SdlApp.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

#include <cstdlib>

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
    EXPECT_EQ(plain->size, glm::ivec2(540, 1170));
    EXPECT_EQ(plain->frames, 0);
    EXPECT_EQ(SdlAppOptions::Parse({"--screenshot", "x.png"}, error)->frames, 1);  // one frame is enough

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "3x"}, {"--size", "540"}, {"--size", "4x4"}, {"--fullscreen"}}) {
        error.clear();
        EXPECT_FALSE(SdlAppOptions::Parse(bad, error)) << bad.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(SdlAppPointer, WindowPointsBecomeBottomLeftPixelsOnHighDpiScreens) {
    EXPECT_EQ(engine::WindowToScreen({0, 0}, {540, 1170}, {540, 1170}), glm::vec2(0, 1170));
    EXPECT_EQ(engine::WindowToScreen({540, 1170}, {540, 1170}, {540, 1170}), glm::vec2(540, 0));
    // A window of 540x1170 points drawn at twice the pixels.
    EXPECT_EQ(engine::WindowToScreen({100, 200}, {540, 1170}, {1080, 2340}), glm::vec2(200, 2340 - 400));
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

}  // namespace
