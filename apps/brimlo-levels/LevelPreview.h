#pragma once
// `brimlo-levels preview LEVEL PNG`: draws a level offscreen with its tip path, the dashed
// prediction of a throw along the tip line. `brimlo-levels sheet PNG`: every level so, in play
// order, on one contact sheet with their numbers. Either also shows the candidates that
// `brimlo-levels generate` wrote: a candidate's file (DIR/Candidate12.json) as the LEVEL, or
// `sheet --candidates DIR`.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace brimlo {

int RunPreview(const std::string& level, bool ownTheme, const std::filesystem::path& png, std::ostream& err);
// `candidates` empty: the shipped levels.
int RunSheet(const std::filesystem::path& png, int columns, const std::filesystem::path& candidates, std::ostream& out,
             std::ostream& err);

}  // namespace brimlo
