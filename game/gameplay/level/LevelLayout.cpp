/*
 * Reads a CSV file into a rectangular grid of characters. LoadResource bounds the size and reads
 * the bytes, then Parse checks the cells and evens out the rows. Failures become a ContentError
 * that starts with the file name, and a layout is returned only once it is complete.
 */
#include "game/gameplay/level/LevelLayout.h"

#include "engine/core/Errors.h"
#include "sdk/toolkit/CsvUtility.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace game {

std::shared_ptr<const LevelLayout> LevelLayout::LoadResource(const std::filesystem::path& file, const std::string&) {
    // Binary mode keeps line ends untranslated, so the count below is in bytes of the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(fmt::format("{}: cannot be read", file.string()));
    // One character and a comma per cell: anything longer than the largest grid is no layout.
    constexpr std::streamsize kMaxBytes = 4 * kMaxCells * kMaxCells;
    // One byte beyond the limit of 4 * 256 * 256 = 262144 is enough to tell that a file is too
    // large, without reading the rest of it.
    std::string text(static_cast<std::size_t>(kMaxBytes) + 1, '\0');
    in.read(text.data(), kMaxBytes + 1);
    // A shorter file ends the read early, and gcount tells how much arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxBytes)
        throw engine::ContentError(fmt::format("{}: larger than a layout of {} by {} cells", file.string(), kMaxCells, kMaxCells));
    return Parse(text, file.string());
}

// Blank rows are dropped only at the end; one in the middle stays as a row of empty cells.
std::shared_ptr<const LevelLayout> LevelLayout::Parse(std::string_view text, std::string file) {
    sdk::CsvGrid grid;
    try {
        grid = sdk::CsvUtility::Parse(text);
    } catch (const engine::ContentError& e) {
        throw engine::ContentError(fmt::format("{}: {}", file, e.what()));
    }
    // A final line end leaves one empty row behind.
    while (!grid.empty() && grid.back().size() <= 1 && (grid.back().empty() || !grid.back()[0] || grid.back()[0]->empty()))
        grid.pop_back();
    if (grid.empty()) throw engine::ContentError(fmt::format("{}: the layout has no rows", file));
    auto layout = std::shared_ptr<LevelLayout>(new LevelLayout());
    layout->file_ = std::move(file);
    // The first row sets the width for the whole layout.
    layout->width_ = static_cast<int>(grid.front().size());
    if (layout->width_ > kMaxCells || static_cast<int>(grid.size()) > kMaxCells)
        throw engine::ContentError(fmt::format("{}: more than {} cells across or down", layout->file_, kMaxCells));
    for (std::size_t r = 0; r < grid.size(); ++r) {
        // Starting from spaces pads short rows: at width 3, a row of two cells gets ' ' as its
        // third. Cells beyond the width are not read.
        std::string row(static_cast<std::size_t>(layout->width_), ' ');
        for (std::size_t c = 0; c < grid[r].size() && c < row.size(); ++c) {
            const auto& cell = grid[r][c];
            if (!cell || cell->empty()) continue;
            // Counts bytes, so a character that takes several in UTF-8 is refused.
            if (cell->size() != 1)
                throw engine::ContentError(fmt::format("{}: line {}, column {}: '{}' is not one character", layout->file_,
                                                       r + 1, c + 1, *cell));
            row[c] = (*cell)[0];
        }
        layout->rows_.push_back(std::move(row));
    }
    return layout;
}

}  // namespace game
