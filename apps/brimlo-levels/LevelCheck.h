#pragma once
// `brimlo-levels check`: sweeps levels in worker processes (the engine runtime is one per
// process), shows progress on a terminal, and reports a table or JSON.
#include "LevelSweep.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace brimlo {

struct CheckOptions {
    std::vector<std::string> levels;  // map names, orders or level template paths; empty: all
    double stepDegrees = 0.1;
    double frameSeconds = 1.0 / 60.0;
    int jobs = 0;  // 0: one per core, at most one per level
    bool json = false;
    // Also fail when a level (without its theme owned) wins more often than the level before.
    bool falling = false;
    std::string self;  // this program, to start the workers
};

// The levels to sweep, as worker requests; a level that names no map is an error.
std::vector<SweepRequest> PlanCheck(const std::vector<std::string>& levels, double stepDegrees, std::string& error);
// Runs the check; returns the exit code (0 when every level passed).
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
// A worker: boots the game once, sweeps each request, writes one JSON line per progress step and
// per result to out.
int RunWorker(const std::vector<SweepRequest>& requests, double frameSeconds, std::ostream& out);

std::string ToJsonLine(const SweepResult& result);
SweepResult FromJsonLine(const std::string& line);

}  // namespace brimlo
