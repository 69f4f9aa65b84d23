#pragma once
// `brimlo-levels generate`: drafts levels from a seed, plays each through the real game headless
// and keeps those that load without a content error, can be won, have a tip line that wins at
// every physics phase and whatever the delay over a plate's cycle, fall inside the wanted share
// of winning throws, need at least the wanted bounces, and whose winning windows differ from
// every shipped level's. Candidates are drafted by index in worker processes, so a seed and a
// number of tries give the same candidates whatever the number of workers.
#include "LevelDraft.h"
#include "LevelSweep.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace brimlo {

struct GenerateOptions {
    std::uint64_t seed = 1;
    DraftOptions draft;
    double shareLow = 0.0, shareHigh = 1.0;  // fractions of the throws
    int minBounces = 1;
    int tries = 200;  // candidates drafted: indices 0 to tries - 1
    double autoAimDegrees = 1.0;
    double stepDegrees = 0.1;
    double frameSeconds = 1.0 / 60.0;
    int jobs = 0;  // 0: one per core
    std::filesystem::path out = "candidates";
    std::string self;  // this program, to start the workers
};

// A window of winning throws of a sweep in whole degrees and the fewest bounces of its throws:
// two levels with the same list wins the same way.
struct WindowMark {
    int from = 0, to = 0, bounces = 0;
    bool operator==(const WindowMark&) const = default;
};
using Signature = std::vector<WindowMark>;
// The signature of a sweep, read from its throws at whole degrees.
Signature SignatureOf(const SweepResult& sweep);
std::string ToText(const Signature& signature);

// Makes the level play play this template and layout next, in the place of the first map, in `theme` with `autoAim` degrees of auto-aim; returns that order, or 0 with the
// content error.
int InstallCandidate(const std::string& templateText, const std::string& templatePath, const std::string& layoutText,
                     const std::string& layoutPath, const std::string& theme, double autoAim, std::string& error);

int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err);
// A worker: drafts and judges the candidates of indices first, first + stride, ... below tries,
// one JSON line each.
int RunGenerateWorker(const GenerateOptions& options, int first, int stride, std::ostream& out);

}  // namespace brimlo
