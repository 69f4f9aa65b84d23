#pragma once
// `brimlo-levels search LEVEL`: an authoring aid. Sweeps one level with and without its auto-aim,
// lists the winning windows with their bounces, and proposes the tip target of the intended
// throw: the middle of the widest window among those of the fewest bounces, placed where that
// throw first meets a wall, checked by throwing along it.
#include <iosfwd>
#include <string>

namespace brimlo {

struct SearchOptions {
    std::string level;
    double stepDegrees = 0.1;
    bool ownTheme = false;
    // Windows narrower than this are not proposed for the tip (a player could not hold them).
    double minWindowDegrees = 0.5;
    double frameSeconds = 1.0 / 60.0;
};

int RunSearch(const SearchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace brimlo
