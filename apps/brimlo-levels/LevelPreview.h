#pragma once
// `brimlo-levels preview LEVEL PNG`: draws a level offscreen with its tip path, the dashed
// prediction of a throw along the tip line.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace brimlo {

int RunPreview(const std::string& level, const std::filesystem::path& png, std::ostream& err);

}  // namespace brimlo
