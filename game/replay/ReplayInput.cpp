/*
 * Translates input both ways between the engine and a replay. Pointer, key, pause and focus events
 * map one to one, so what ReplayEventOf accepts can go back through FeedReplayEvent.
 */
#include "game/replay/ReplayInput.h"

namespace game {

std::optional<ReplayEvent> ReplayEventOf(const engine::Input::Fed& fed) {
    using K = engine::Input::Fed::Kind;
    ReplayEvent e;
    switch (fed.kind) {
    case K::PointerDown: e.kind = ReplayEvent::Kind::Down; break;
    case K::PointerMove: e.kind = ReplayEvent::Kind::Move; break;
    case K::PointerUp: e.kind = ReplayEvent::Kind::Up; break;
    case K::Key:
        // Codes 32 to 127 pass. Where char is signed, a byte such as 0xE9 is negative and fails
        // the first test; where it is unsigned, the second stops it.
        if (fed.key < ' ' || static_cast<unsigned char>(fed.key) >= 128) return std::nullopt;
        e.kind = ReplayEvent::Kind::Key;
        e.key = fed.key;
        return e;
    case K::Pause: e.kind = ReplayEvent::Kind::Pause; e.on = fed.on; return e;
    case K::Focus: e.kind = ReplayEvent::Kind::Focus; e.on = fed.on; return e;
    }
    // Pointer kinds break out of the switch to here; Key, Pause and Focus return earlier, leaving
    // x and y at 0.
    e.x = fed.position.x;
    e.y = fed.position.y;
    return e;
}

bool FeedReplayEvent(const ReplayEvent& e) {
    switch (e.kind) {
    case ReplayEvent::Kind::Down: engine::Input::FeedPointerDown({e.x, e.y}); return true;
    case ReplayEvent::Kind::Move: engine::Input::FeedPointerMove({e.x, e.y}); return true;
    case ReplayEvent::Kind::Up: engine::Input::FeedPointerUp({e.x, e.y}); return true;
    case ReplayEvent::Kind::Key: engine::Input::FeedKeyDown(e.key); return true;
    case ReplayEvent::Kind::Pause: engine::Input::FeedPause(e.on); return true;
    case ReplayEvent::Kind::Focus: engine::Input::FeedFocus(e.on); return true;
    case ReplayEvent::Kind::Command: return false;
    }
    return false;
}

}  // namespace game
