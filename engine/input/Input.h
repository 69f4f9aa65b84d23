#pragma once
// The primary pointer (a touch, or mouse button 0) as it is in the current frame.
// A backend (the SDL window) or the headless driver feeds raw events; the Input phase of the
// frame turns them into this frame's state.
#include <glm/glm.hpp>

namespace engine {

// The order of the Input phase (PlayerLoop::AddSystem order numbers), stated here so that it does
// not depend on which system happened to start first: the pointer state is updated, then the UI
// handles the press (a press on a control is claimed by it), then the floating joysticks read what
// is left. A press that lands on a button therefore never also grabs a joystick.
struct InputOrder {
    static constexpr int kPointer = 0;
    static constexpr int kUI = 10;
    static constexpr int kJoystick = 20;
};

class Input {
public:
    // This frame's state, in screen pixels with the origin at the bottom left.
    static bool pointerDown();      // went down this frame
    static bool pointerHeld();      // is down now
    static bool pointerReleased();  // went up this frame
    static glm::vec2 pointerPosition();
    // Whether a handler earlier in the Input phase (the UI, on a control) took this frame's press;
    // later readers of the press leave a claimed one alone.
    static bool pointerPressClaimed();
    static void ClaimPointerPress();

    // Feeding, from a backend or a test: events are applied at the next Input phase.
    static void FeedPointerDown(glm::vec2 screen);
    static void FeedPointerMove(glm::vec2 screen);
    static void FeedPointerUp(glm::vec2 screen);

    // Keys of a desktop keyboard by their character ('r', '1'), pressed this frame; for people
    // testing the game on a desktop, never needed to play it.
    static bool keyDown(char key);
    static void FeedKeyDown(char key);

    // The platform's pause/resume (background, minimise) and focus, from a backend: delivered to
    // the application's notices (Application::SendPause / SendFocus) at once, so before the frame's
    // tick as a backend feeds them, and reported to the listener like the pointer.
    static void FeedPause(bool paused);
    static void FeedFocus(bool focused);

    // What was fed, as it was fed: the one place a session's pointer, keys, pause and focus can be
    // recorded.
    struct Fed {
        enum class Kind { PointerDown, PointerMove, PointerUp, Key, Pause, Focus };
        Kind kind;
        glm::vec2 position{0.0f, 0.0f};
        char key = 0;
        bool on = false;  // Pause: paused; Focus: focused
    };
    // Called for every event fed, before it waits for the Input phase; empty: none. One listener.
    using FedListener = void (*)(const Fed& event, void* context);
    static void SetFedListener(FedListener listener, void* context);

    // Screen size in pixels, set by the backend (the headless default is 1080x1920).
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 size);

    // Applies the fed events; the player loop calls it in the Input phase.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
