/*
 * Splits input into what has been fed and what the current frame shows. Pointer events queue up
 * and keys gather in a pending set until BeginFrame turns them into the frame's state, which then
 * stays put until the next one. Pause and focus skip the queue and reach Application at once. Each
 * feed tells the listener first, so it hears events in the order they were fed.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/InputModuleState.h"

#include <cctype>

namespace engine {
namespace {

// Keys by their lower-case character; others are not tracked.
int KeyIndex(char key) {
    // tolower is undefined for negative values other than EOF, which a signed char can hold, hence
    // the cast first.
    const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(key)));
    return c < 128 ? c : -1;
}

}  // namespace

InputSource& Input::Source() { return InputModuleState::Get().source; }

void InputSource::ClaimPointerPress() {
    // Without a press this frame there is nothing to claim; BeginFrame clears the claim again.
    if (down_) claimed_ = true;
}

bool InputSource::keyDown(char key) const {
    const int i = KeyIndex(key);
    return i >= 0 && keys_.test(static_cast<std::size_t>(i));
}

void InputSource::Tell(const Fed& event) const {
    if (fedListener_) fedListener_(event, fedContext_);
}

void InputSource::SetFedListener(FedListener listener, void* context) {
    fedListener_ = listener;
    fedContext_ = context;
}

void InputSource::FeedKeyDown(char key) {
    Tell({Fed::Kind::Key, {0.0f, 0.0f}, key});
    if (const int i = KeyIndex(key); i >= 0) pendingKeys_.set(static_cast<std::size_t>(i));
}

void InputSource::FeedPause(bool paused) {
    Tell({Fed::Kind::Pause, {0.0f, 0.0f}, 0, paused});
    Application::SendPause(paused);
}
void InputSource::FeedFocus(bool focused) {
    Tell({Fed::Kind::Focus, {0.0f, 0.0f}, 0, focused});
    Application::SendFocus(focused);
}

void InputSource::FeedPointerDown(glm::vec2 screen) {
    Tell({Fed::Kind::PointerDown, screen});
    pending_.push_back({PointerEvent::Down, screen});
}
void InputSource::FeedPointerMove(glm::vec2 screen) {
    Tell({Fed::Kind::PointerMove, screen});
    pending_.push_back({PointerEvent::Move, screen});
}
void InputSource::FeedPointerUp(glm::vec2 screen) {
    Tell({Fed::Kind::PointerUp, screen});
    pending_.push_back({PointerEvent::Up, screen});
}

void InputSource::BeginFrame() {
    keys_ = pendingKeys_;
    pendingKeys_.reset();
    // These last one frame only; held_ and position_ carry over.
    down_ = released_ = claimed_ = false;
    std::size_t used = 0;
    // Down, Up, Down fed together take three frames: press, release, press.
    for (; used < pending_.size(); ++used) {
        const PointerEvent& e = pending_[used];
        // One change per frame: a tap inside one frame is released next frame, and a new press
        // right after a release is held back to the next frame.
        if (e.kind == PointerEvent::Up && down_) break;
        if (e.kind == PointerEvent::Down && released_) break;
        position_ = e.position;
        // A second Down while held moves the position but does not count as a new press.
        if (e.kind == PointerEvent::Down && !held_) {
            down_ = held_ = true;
        } else if (e.kind == PointerEvent::Up && held_) {
            held_ = false;
            released_ = true;
        }
    }
    // Events left after a break stay queued, in order, for the next frame.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

// Also drops events still waiting, while the listener stays set.
void InputSource::Reset() {
    down_ = held_ = released_ = claimed_ = false;
    position_ = {0.0f, 0.0f};
    pending_.clear();
    keys_.reset();
    pendingKeys_.reset();
}

}  // namespace engine
