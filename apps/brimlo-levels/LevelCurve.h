#pragma once
// `brimlo-levels curve [FILE]`: the difficulty curve of a `check --json` report (a file, or
// standard input): each level's share of winning throws in play order, as numbers and bars, and
// where it rises against the level before.
#include <iosfwd>
#include <string>

namespace brimlo {

int RunCurve(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace brimlo
