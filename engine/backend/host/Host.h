#pragma once
// The platform the window runs on, behind one interface: how frames are driven, what the page or
// the system says about the screen, and where stored files really live. The desktop's host
// (DesktopHost.cpp) runs a plain loop and keeps files on disk; the browser's (backend/web) runs
// from the animation frame and copies the data folder to the browser's storage. A build links one.
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine {

// The edges of the screen kept clear of notches and rounded corners, in window points.
struct ScreenInsets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

class Host {
public:
    // One frame; false ends the run.
    using Frame = bool (*)(void* context);

    // Once, before the game boots: the notices the platform gives (a hidden page pauses the app),
    // and the storage behind the data folder.
    static void Start();
    // Runs `frame` until it returns false. The desktop returns 0 then; the browser runs it from each
    // animation frame and returns at once (the page keeps running it).
    static int RunFrames(Frame frame, void* context);
    // Whether the platform paces frames itself (the browser's animation frame); else the window waits.
    static bool PacesFrames();
    // Whether the platform sets the window's size (the page's layout); else the window places itself.
    static bool OwnsWindowSize();
    // The safe-area insets the platform reports now; none where it has no such notion.
    static std::optional<ScreenInsets> SafeInsets();
    // Seconds the platform has kept the app in the background with its frames stopped (a hidden
    // page), in all: the frame clock leaves them out, so that a game resumes where it was. The
    // desktop has none (a minimised window's first frame is clipped as any long frame is).
    static double HiddenSeconds();
    // After each drawn frame (the page measures the first one).
    static void FrameDrawn(long long frame);
    // A read-only description of the game's state for the page that hosts it (tests wait on it);
    // the app sets it, the host answers with it.
    using StateQuery = std::string (*)();
    static void SetStateQuery(StateQuery query);
};

}  // namespace engine
