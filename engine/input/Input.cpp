#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerLoop.h"

#include <bitset>
#include <cctype>
#include <vector>

namespace engine {
namespace {

struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    glm::vec2 position;
};

struct InputState {
    bool down = false, held = false, released = false;
    bool claimed = false;
    glm::vec2 position{0.0f};
    glm::vec2 screen{1080.0f, 1920.0f};
    std::vector<PointerEvent> pending;
    std::bitset<128> keys, pendingKeys;
};

InputState& S() {
    static InputState state;
    static const SystemHandle system = PlayerLoop::AddSystem(LoopPhase::Input, InputOrder::kPointer, [] { Input::BeginFrame(); },
                                                    [] { Input::Reset(); });
    (void)system;
    return state;
}

// Registered at start-up, not from inside a running system.
[[maybe_unused]] const bool kRegistered = (S(), true);

}  // namespace

bool Input::pointerDown() { return S().down; }
bool Input::pointerHeld() { return S().held; }
bool Input::pointerReleased() { return S().released; }
glm::vec2 Input::pointerPosition() { return S().position; }
bool Input::pointerPressClaimed() { return S().claimed; }
void Input::ClaimPointerPress() {
    if (S().down) S().claimed = true;
}
glm::vec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(glm::vec2 size) { S().screen = size; }

namespace {

// Keys by their lower-case character; others are not tracked.
int KeyIndex(char key) {
    const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(key)));
    return c < 128 ? c : -1;
}

}  // namespace

bool Input::keyDown(char key) {
    const int i = KeyIndex(key);
    return i >= 0 && S().keys.test(static_cast<std::size_t>(i));
}

namespace {
Input::FedListener fedListener = nullptr;
void* fedContext = nullptr;
void Tell(const Input::Fed& event) {
    if (fedListener) fedListener(event, fedContext);
}
}  // namespace

void Input::SetFedListener(FedListener listener, void* context) {
    fedListener = listener;
    fedContext = context;
}

void Input::FeedKeyDown(char key) {
    Tell({Fed::Kind::Key, {0.0f, 0.0f}, key});
    if (const int i = KeyIndex(key); i >= 0) S().pendingKeys.set(static_cast<std::size_t>(i));
}

void Input::FeedPause(bool paused) {
    Tell({Fed::Kind::Pause, {0.0f, 0.0f}, 0, paused});
    Application::SendPause(paused);
}
void Input::FeedFocus(bool focused) {
    Tell({Fed::Kind::Focus, {0.0f, 0.0f}, 0, focused});
    Application::SendFocus(focused);
}

void Input::FeedPointerDown(glm::vec2 screen) {
    Tell({Fed::Kind::PointerDown, screen});
    S().pending.push_back({PointerEvent::Down, screen});
}
void Input::FeedPointerMove(glm::vec2 screen) {
    Tell({Fed::Kind::PointerMove, screen});
    S().pending.push_back({PointerEvent::Move, screen});
}
void Input::FeedPointerUp(glm::vec2 screen) {
    Tell({Fed::Kind::PointerUp, screen});
    S().pending.push_back({PointerEvent::Up, screen});
}

void Input::BeginFrame() {
    InputState& s = S();
    s.keys = s.pendingKeys;
    s.pendingKeys.reset();
    s.down = s.released = s.claimed = false;
    std::size_t used = 0;
    for (; used < s.pending.size(); ++used) {
        const PointerEvent& e = s.pending[used];
        // One change per frame: a tap inside one frame is released next frame, and a new press
        // right after a release is held back to the next frame.
        if (e.kind == PointerEvent::Up && s.down) break;
        if (e.kind == PointerEvent::Down && s.released) break;
        s.position = e.position;
        if (e.kind == PointerEvent::Down && !s.held) {
            s.down = s.held = true;
        } else if (e.kind == PointerEvent::Up && s.held) {
            s.held = false;
            s.released = true;
        }
    }
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Reset() {
    InputState& s = S();
    s.down = s.held = s.released = s.claimed = false;
    s.position = {0.0f, 0.0f};
    s.pending.clear();
    s.keys.reset();
    s.pendingKeys.reset();
}

}  // namespace engine
