#pragma once
// Throws along a level's tip line after every delay from the level's start over one whole cycle
// of its moving parts, so that a tip is known to win whenever the player takes it. A level
// without moving parts has one delay to try, at each physics phase.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class HeadlessDriver;
}

namespace game {
class LevelController;
class PlayDriver;
}  // namespace game

namespace brimlo {

struct TipDelayRequest {
    double tipDegrees = 0.0;
    double maxFlightSeconds = 8.0;
    // The physics steps at 50 a second while frames come at 60: where a throw meets a moving
    // plate between two steps depends on the frame the level started at, modulo this.
    int physicsPhases = 6;
};

struct TipDelayResult {
    std::string error;     // why the sweep could not run; empty when it did
    int cycleFrames = 1;   // frames of one whole cycle of every moving part (1: nothing moves)
    int movingParts = 0;   // plates of the level
    int physicsPhases = 1;
    // One entry per throw, delay-major: wins[delay * physicsPhases + phase].
    std::vector<std::uint8_t> wins;

    int Throws() const { return static_cast<int>(wins.size()); }
    int Losses() const;
    bool AllWin() const { return error.empty() && !wins.empty() && Losses() == 0; }
    // The delays (in frames from the level's start) at which some throw lost.
    std::vector<int> LosingDelays() const;
};

// The frames of one cycle of every moving part of the level: the least common multiple of each
// plate's back-and-forth period (two legs) in frames, and 1 when nothing moves.
int MovingCycleFrames(const game::LevelController& level, double frameSeconds, int* movingParts = nullptr);

// Needs the game in play on the map to sweep. Each throw restarts the level (as a retry does),
// waits the delay and throws along the tip line, then leaves the level aiming again.
TipDelayResult SweepTipDelays(game::PlayDriver& driver, engine::HeadlessDriver& loop, const TipDelayRequest& request);

}  // namespace brimlo
