#pragma once
// The primary pointer (a touch, or mouse button 0) as it is in the current frame.
// A backend (the SDL window) or the headless driver feeds raw events; the Input phase of the
// frame turns them into this frame's state.
#include <glm/glm.hpp>

namespace engine {

class Input {
public:
    // This frame's state, in screen pixels with the origin at the bottom left.
    static bool pointerDown();      // went down this frame
    static bool pointerHeld();      // is down now
    static bool pointerReleased();  // went up this frame
    static glm::vec2 pointerPosition();
    // Whether something in front of the world (a UI control) took the press that put the pointer
    // down; what lies behind it, such as the floating joystick, then leaves that press alone.
    // Cleared when the pointer goes down again.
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

    // Screen size in pixels, set by the backend (the headless default is 1080x1920).
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 size);

    // Applies the fed events; the player loop calls it in the Input phase.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
