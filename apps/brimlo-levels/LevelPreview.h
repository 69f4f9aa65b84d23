#pragma once
// `brimlo-levels preview LEVEL PNG`: draws a level offscreen with its tip path, the dashed
// prediction of a throw along the tip line. `brimlo-levels sheet PNG`: every level so, in play
// order, on one contact sheet with their numbers.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace brimlo {

int RunPreview(const std::string& level, bool ownTheme, const std::filesystem::path& png, std::ostream& err);
int RunSheet(const std::filesystem::path& png, int columns, std::ostream& out, std::ostream& err);

}  // namespace brimlo
