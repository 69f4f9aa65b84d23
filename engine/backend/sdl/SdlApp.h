#pragma once
// The window: runs the player loop at 60 fps on the desktop (from the animation frame in a browser),
// feeds the mouse or one finger as the touch, turns window events into application notices, and
// can capture a screenshot after a number of frames.
#include "engine/backend/host/Host.h"
#include "engine/core/Time.h"
#include "engine/input/PrimaryTouch.h"
#include "engine/ui/Screen.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderBackend;
class SdlAudioBackend;
class PlayerLoop;

struct SdlAppOptions {
    std::string title = "Brimlo";
    // Window points; none: as large as the display's usable area allows at `aspect`.
    std::optional<glm::ivec2> size;
    glm::vec2 aspect{9.0f, 19.5f};     // width : height of the window fitted to the display
    std::filesystem::path screenshot;  // written after `frames` frames, then the app quits
    int frames = 0;                    // 0: run until the window closes
    double fps = 60.0;
    // When positive, every frame runs with exactly this time, whatever the wall clock measured
    // (a recorded session, so that its replay needs no frame times of its own); the frames are
    // still paced to the wall clock.
    double fixedFrameSeconds = 0.0;

    // "--screenshot PATH --frames N --size WxH"; nullopt with `error` set on bad arguments.
    static std::optional<SdlAppOptions> Parse(const std::vector<std::string>& args, std::string& error);
};

// Frames fed from elsewhere (a recorded session played in the window): the window's own pointer
// and keys no longer reach the game; space and the right arrow reach the feed instead.
class SdlFrameFeed {
public:
    virtual ~SdlFrameFeed() = default;
    // Before each frame: feeds its input; false holds the frame (nothing runs, the window stays).
    virtual bool BeforeFrame() = 0;
    // Whether the feed has run out (the window then closes).
    virtual bool Finished() const = 0;
    virtual void TogglePause() = 0;
    virtual void Step() = 0;
};

// A rectangle of screen points: top-left corner and size.
struct WindowRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    bool operator==(const WindowRect&) const = default;
};

// Where the window goes on a display whose usable area (without task bars and docks) is `usable`:
// `size` when given, else the largest size of `aspect` whose frame (`frameBefore`: the window
// manager's left and top borders, `frameAfter`: right and bottom) fits inside it; centred in the
// usable area, frame included, and never above or left of it.
WindowRect FitWindow(WindowRect usable, glm::ivec2 frameBefore, glm::ivec2 frameAfter, glm::vec2 aspect,
                     std::optional<glm::ivec2> size);

// A finger's position (0 to 1 across the window, from the top left) to screen pixels with the origin
// at the bottom left.
glm::vec2 FingerToScreen(glm::vec2 finger, glm::vec2 outputSize);

// The safe area of a screen of `outputSize` pixels whose window of `windowSize` points keeps `insets`
// (in points) clear; each inset at most half the screen.
Rect SafeAreaOf(const ScreenInsets& insets, glm::vec2 windowSize, glm::vec2 outputSize);

// A pointer position in window points to screen pixels with the origin at the bottom left.
glm::vec2 WindowToScreen(glm::vec2 window, glm::vec2 windowSize, glm::vec2 outputSize);

class SdlApp {
public:
    explicit SdlApp(SdlAppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window, its renderer and the sound device (silent without one). False with a
    // console error when no window can be made.
    bool Open();
    // Runs frames until the window closes (or the screenshot is written); returns the exit code.
    int Run();
    void RequestQuit() { quit_ = true; }
    // Until Run returns; none: the window's own input plays.
    void SetFrameFeed(SdlFrameFeed* feed) { feed_ = feed; }
    glm::ivec2 outputSize() const;

private:
    // One frame of Run; false once the run ends.
    bool Frame();
    void Pump();
    void Handle(const SDL_Event& e);
    void UpdateScreenSize();
    void PlaceWindow();

    SdlAppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<SdlAudioBackend> audio_;
    SdlFrameFeed* feed_ = nullptr;
    bool quit_ = false;
    bool minimised_ = false;
    bool videoStarted_ = false;
    PrimaryTouch touch_;
    // The wall clock without the time the platform kept the app hidden.
    class ShownClock final : public IClock {
    public:
        double Now() const override { return wall_.Now() - Host::HiddenSeconds(); }

    private:
        SystemClock wall_;
    };
    ShownClock wall_;
    TestClock fixed_;
    std::unique_ptr<PlayerLoop> loop_;
    double tickHz_ = 1.0;
    int frame_ = 0;
    int exitCode_ = 0;
};

}  // namespace engine
