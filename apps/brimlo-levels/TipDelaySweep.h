#pragma once
// Throws along a level's tip line after every delay from the level's start over one whole cycle
// of its moving parts, so that a tip is known to win whenever the player takes it. A level
// without moving parts has one delay to try, at each physics phase.
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class HeadlessDriver;
}

namespace game {
class EndGamePanel;
class GamePlay;
class LevelController;
class PlayDriver;
}  // namespace game

namespace brimlo {

// Back to aiming on the map being played after a result, as a player gets there. A result's
// end-of-level message comes a second later, over whatever attempt is on by then; when that
// attempt has just been won too, it opens the victory panel with its confetti. The panel is left
// by its replay button, so that confetti does not pile up over a sweep of thousands of throws.
// The panel is found once and kept (a search of every object each throw costs more than it).
class LevelRestarter {
public:
    // Restarts the map unless it is aiming already; whether it is aiming now.
    bool ReadyToAim(game::GamePlay& play);
    // Always a fresh start of the map (plates at their start, as a retry leaves them).
    bool Restart(game::GamePlay& play);

private:
    bool LeavePanel();
    engine::Ref<game::EndGamePanel> panel_;
};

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
TipDelayResult SweepTipDelays(game::PlayDriver& driver, engine::HeadlessDriver& loop, const TipDelayRequest& request,
                              LevelRestarter& restarter);

}  // namespace brimlo
