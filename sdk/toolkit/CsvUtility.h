#pragma once
// Reads comma-separated text into a grid of cells and writes character grids back as CSV text.
//
// The format is deliberately plain: there is no quoting or escaping, every comma separates two
// fields and quote characters stay part of a field. Level layouts authored as CSV only ever hold
// one character per cell, so nothing richer is needed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
}  // namespace engine

namespace sdk {

// Rows of cells; a missing cell (a row shorter than the first line) holds no string at all, which
// is different from an empty field.
using CsvGrid = std::vector<std::vector<std::optional<std::string>>>;
using CsvCharGrid = std::vector<std::vector<char>>;

class CsvUtility {
public:
    // One row per line of the trimmed text (empty lines included), as many columns as the first
    // line has fields. Each field is trimmed of white space. A line with more fields than the first
    // throws engine::ContentError naming that line (counted from 1 in the text as given).
    static CsvGrid Parse(std::string_view text);
    // Parse of the asset's text; a ContentError names the asset (its file) as well as the line.
    static CsvGrid Parse(const engine::TextAsset& asset);

    // Each character followed by a comma; every row, the last included, ends with a line feed.
    static std::string ToCsv(const CsvCharGrid& chars);
    // Each cell reduced to its first character after trimming; a cell that is empty after trimming
    // (or missing) writes nothing but its comma.
    static std::string ToCsv(const CsvGrid& cells);

    // Writes ToCsv(...) to the file, replacing earlier content; throws std::runtime_error when the
    // file cannot be written.
    static void SaveAsCsv(const CsvCharGrid& chars, const std::filesystem::path& path);
    static void SaveAsCsv(const CsvGrid& cells, const std::filesystem::path& path);
};

}  // namespace sdk
