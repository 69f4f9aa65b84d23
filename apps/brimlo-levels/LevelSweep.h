#pragma once
// Plays one level of the real game headless at every aim angle of a sweep, and the throw along
// its tip line, recording each outcome.
#include "TipDelaySweep.h"

#include "game/app/PlayDriver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brimlo {

struct SweepRequest {
    int order = 0;
    // Whether the player owns the map's theme (matters for maps that must own it).
    bool ownTheme = false;
    double stepDegrees = 0.1;
    double maxFlightSeconds = 8.0;
    // Frames from the level's start to each throw of the angle sweep (a fresh start each time);
    // 0 throws as soon as the level is aiming again.
    int delayFrames = 0;
    // Whether to throw along the tip line after every delay of the moving parts' cycle too.
    bool sweepTipDelays = true;
};

struct SweepResult {
    SweepRequest request;
    std::string name;
    std::string theme;  // the theme the level was shown in
    std::string error;  // why the level could not be played; empty when it was
    double stepDegrees = 0.1;
    // One entry per angle of the sweep (angle = index * stepDegrees): whether the throw won.
    std::vector<std::uint8_t> wins;
    // The reflections of each throw of the sweep (at most 255 counted), in the same order.
    std::vector<std::uint8_t> bounces;
    double shortestFlight = -1.0;  // game seconds of the quickest win; -1 without a win
    double tipDegrees = 0.0;
    bool tipWins = false;
    std::string tipOutcome;
    int tipBounces = 0;
    // The tip line thrown after every delay over a whole cycle of the level's moving parts.
    TipDelayResult tipDelays;

    double WinShare() const;
    // Runs of winning angles as [from, to] in degrees.
    std::vector<std::pair<double, double>> WinWindows() const;
    bool Passed() const { return error.empty() && tipWins && tipDelays.AllWin() && WinShare() > 0.0; }
};

class LevelSweep {
public:
    // Plays through a booted game whose level play is aiming.
    LevelSweep(game::PlayDriver& driver, engine::HeadlessDriver& loop) : driver_(driver), loop_(loop) {}
    // `progress` is called now and then with the number of throws done.
    SweepResult Run(const SweepRequest& request, const std::function<void(std::size_t done, std::size_t total)>& progress = {});

private:
    game::PlayDriver& driver_;
    engine::HeadlessDriver& loop_;
};

}  // namespace brimlo
