#pragma once
// Between the input fed to the engine and a replay's events: what a recorder writes for a fed
// event, and how a replay feeds an event back at its frame.
#include "engine/input/Input.h"
#include "game/replay/ReplayFile.h"

#include <optional>

namespace game {

// The event a replay carries for one fed to the engine; none for a key a replay cannot carry
// (a control character).
std::optional<ReplayEvent> ReplayEventOf(const engine::Input::Fed& fed);

// Feeds a pointer, key, pause or focus event as a backend would; false for a driver command,
// which the caller plays its own way.
bool FeedReplayEvent(const ReplayEvent& event);

}  // namespace game
