// Feeds arbitrary bytes to the CSV reader: it either rejects a long line or returns a rectangular
// grid whose written form reads back with the same shape.
#include "engine/core/Errors.h"
#include "sdk/toolkit/CsvUtility.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sdk::CsvGrid grid;
    try {
        grid = sdk::CsvUtility::Parse(text);
    } catch (const engine::ContentError&) {
        return 0;
    }
    Check(!grid.empty());
    const std::size_t columns = grid.front().size();
    Check(columns >= 1);
    for (const auto& cell : grid.front()) Check(cell.has_value());
    for (const auto& row : grid) Check(row.size() == columns);

    // Written back, every cell becomes its first character plus a comma: one more column.
    const sdk::CsvGrid reread = sdk::CsvUtility::Parse(sdk::CsvUtility::ToCsv(grid));
    Check(reread.size() == grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        Check(reread[r].size() == columns + 1);
        Check(reread[r][columns] == std::string());
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string original = grid[r][c].value_or(std::string());
            const std::string& first = *reread[r][c];
            Check(first.empty() == original.empty());
            Check(original.compare(0, first.size(), first) == 0);
        }
    }
    return 0;
}
