// Reading and writing a level-sized CSV grid of one-character cells.
#include "sdk/toolkit/CsvUtility.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Letters run on across rows: with 16 columns, row 1 starts at index 16, which is 'q'. Each row,
// the last included, ends in CRLF.
std::string LevelText(int rows, int columns) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c) text += ',';
            text += static_cast<char>('a' + (r * columns + c) % 26);
        }
        text += "\r\n";
    }
    return text;
}

void BM_CsvParse(benchmark::State& state) {
    // The argument is both the row and the column count: 16 gives 256 cells in 528 bytes, 64 gives
    // 4096 cells in 8256 bytes.
    const std::string text = LevelText(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sdk::CsvUtility::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvParse)->Arg(16)->Arg(64);

void BM_CsvWrite(benchmark::State& state) {
    // Parsed once before the loop, so only the writing is timed.
    const sdk::CsvGrid grid = sdk::CsvUtility::Parse(LevelText(64, 64));
    for (auto _ : state) benchmark::DoNotOptimize(sdk::CsvUtility::ToCsv(grid));
}
BENCHMARK(BM_CsvWrite);

}  // namespace
