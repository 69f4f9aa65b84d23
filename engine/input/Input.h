#pragma once
// The primary pointer (a touch, or mouse button 0) as it is in the current frame.
// A backend (the SDL window) or the headless driver feeds raw events; the Input phase of the
// frame turns them into this frame's state.
#include <glm/glm.hpp>

#include <bitset>
#include <vector>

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

// What was fed, as it was fed: the one place a session's pointer, keys, pause and focus can be
// recorded.
struct FedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Pause, Focus };
    Kind kind;
    glm::vec2 position{0.0f, 0.0f};
    char key = 0;
    bool on = false;  // Pause: paused; Focus: focused
};

// The pointer and the keys of one player: the events fed since the last Input phase and this
// frame's state. The input module owns the one the frame runs on (Input::Source()) and hands it to
// the readers it polls (the floating joysticks).
class InputSource {
public:
    using Fed = FedInput;
    // Called for every event fed, before it waits for the Input phase; empty: none. One listener.
    using FedListener = void (*)(const Fed& event, void* context);

    // This frame's state, in screen pixels with the origin at the bottom left.
    bool pointerDown() const { return down_; }          // went down this frame
    bool pointerHeld() const { return held_; }          // is down now
    bool pointerReleased() const { return released_; }  // went up this frame
    glm::vec2 pointerPosition() const { return position_; }
    // Whether a handler earlier in the Input phase (the UI, on a control) took this frame's press;
    // later readers of the press leave a claimed one alone.
    bool pointerPressClaimed() const { return claimed_; }
    void ClaimPointerPress();

    // Feeding, from a backend or a test: events are applied at the next Input phase.
    void FeedPointerDown(glm::vec2 screen);
    void FeedPointerMove(glm::vec2 screen);
    void FeedPointerUp(glm::vec2 screen);

    // Keys of a desktop keyboard by their character ('r', '1'), pressed this frame.
    bool keyDown(char key) const;
    void FeedKeyDown(char key);

    // The platform's pause/resume (background, minimise) and focus, from a backend: delivered to
    // the application's notices (Application::SendPause / SendFocus) at once, so before the frame's
    // tick as a backend feeds them, and reported to the listener like the pointer.
    void FeedPause(bool paused);
    void FeedFocus(bool focused);

    void SetFedListener(FedListener listener, void* context);

    // Screen size in pixels, set by the backend (the headless default is 1080x1920).
    glm::vec2 screenSize() const { return screen_; }
    void SetScreenSize(glm::vec2 size) { screen_ = size; }

    // Applies the fed events (the Input phase); Reset forgets them and this frame's state.
    void BeginFrame();
    void Reset();

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        glm::vec2 position;
    };
    void Tell(const Fed& event) const;

    bool down_ = false, held_ = false, released_ = false;
    bool claimed_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 screen_{1080.0f, 1920.0f};
    std::vector<PointerEvent> pending_;
    std::bitset<128> keys_, pendingKeys_;
    FedListener fedListener_ = nullptr;
    void* fedContext_ = nullptr;
};

// The input the frame runs on, for the backends and drivers that feed it and for readers that
// are not handed it.
class Input {
public:
    static InputSource& Source();

    static bool pointerDown() { return Source().pointerDown(); }
    static bool pointerHeld() { return Source().pointerHeld(); }
    static bool pointerReleased() { return Source().pointerReleased(); }
    static glm::vec2 pointerPosition() { return Source().pointerPosition(); }
    static bool pointerPressClaimed() { return Source().pointerPressClaimed(); }
    static void ClaimPointerPress() { Source().ClaimPointerPress(); }

    static void FeedPointerDown(glm::vec2 screen) { Source().FeedPointerDown(screen); }
    static void FeedPointerMove(glm::vec2 screen) { Source().FeedPointerMove(screen); }
    static void FeedPointerUp(glm::vec2 screen) { Source().FeedPointerUp(screen); }

    // For people testing the game on a desktop, never needed to play it.
    static bool keyDown(char key) { return Source().keyDown(key); }
    static void FeedKeyDown(char key) { Source().FeedKeyDown(key); }

    static void FeedPause(bool paused) { Source().FeedPause(paused); }
    static void FeedFocus(bool focused) { Source().FeedFocus(focused); }

    using Fed = FedInput;
    using FedListener = InputSource::FedListener;
    static void SetFedListener(FedListener listener, void* context) { Source().SetFedListener(listener, context); }

    static glm::vec2 screenSize() { return Source().screenSize(); }
    static void SetScreenSize(glm::vec2 size) { Source().SetScreenSize(size); }

    // The player loop calls BeginFrame in the Input phase.
    static void BeginFrame() { Source().BeginFrame(); }
    static void Reset() { Source().Reset(); }
};

}  // namespace engine
