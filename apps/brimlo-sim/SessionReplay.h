#pragma once
// `brimlo-sim --replay FILE [--verify]`: reads a recorded session, refuses one this build cannot
// play as it was played, and plays it headless from its header.
#include "SimOptions.h"

#include <iosfwd>

namespace brimlo {

// The content folder a session plays: the given one, or the one the build was made from.
std::filesystem::path ContentRootOf(const SimOptions& options);
// Plays options.replayFile; the exit code: 0 played (and matched), 1 a digest differed, 2 the
// replay was refused (one line on `err` saying which and where).
int PlayReplayFile(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace brimlo
