#pragma once
// The contact sheet: every tile, prop, effect sprite, character skin and animation, interface
// picture and backdrop of a content folder, drawn through the engine's own renderer into one PNG.
#include <filesystem>
#include <ostream>

namespace brimlo::art {

// 0 when the sheet was written; otherwise the reason goes to `err`.
int DrawContactSheet(const std::filesystem::path& content, const std::filesystem::path& png, std::ostream& err);

}  // namespace brimlo::art
