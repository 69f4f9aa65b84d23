/*
 * Parse trims the text, splits it into lines, takes the column count from the first line and fills
 * a grid of that width. In the other direction ToCsv turns characters or cells into text, and
 * SaveAsCsv writes that text to a file. Saving keeps one character per cell, so longer cells do
 * not survive a round trip.
 */
#include "sdk/toolkit/CsvUtility.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/core/TextAsset.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sdk {
namespace {

bool IsWhiteSpace(char c) {
    // The carriage return counts, so CRLF line ends leave no stray character in the last field of
    // a line.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Calls fn(field) for every piece of s between separators, empty pieces included.
template <class Fn>
void ForEachPiece(std::string_view s, char separator, Fn&& fn) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos) {
            fn(s.substr(start));
            return;
        }
        fn(s.substr(start, end - start));
        start = end + 1;
    }
}

// The first UTF-8 sequence of a cell, so that a multi-byte character is never cut in half.
std::string_view FirstCharacter(std::string_view cell) {
    if (cell.empty()) return cell;
    // Continuation bytes have the top bits 10, so a cell starting with the bytes C3 A9 keeps both,
    // while "ab" keeps only "a".
    std::size_t length = 1;
    while (length < cell.size() && (static_cast<unsigned char>(cell[length]) & 0xC0) == 0x80) ++length;
    return cell.substr(0, length);
}

void WriteFile(const std::string& text, const std::filesystem::path& path) {
    std::string error;
    if (!engine::WriteFileAtomically(path, text, error, engine::MissingFolder::Refuse))
        throw std::runtime_error(fmt::format("cannot write the CSV file {}: {}", path.string(), error));
}

}  // namespace

CsvGrid CsvUtility::Parse(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // Line numbers in errors count from the text as given, not from its trimmed form.
    const auto leadingLines = static_cast<std::size_t>(
        std::count(text.begin(), text.begin() + (trimmed.data() - text.data()), '\n'));

    // These are views into the caller's text; only finished fields are copied, into the grid.
    std::vector<std::string_view> lines;
    ForEachPiece(trimmed, '\n', [&](std::string_view line) { lines.push_back(line); });

    std::size_t columns = 0;
    // Splitting yields at least one piece, so front() is valid even for empty text, which becomes
    // one row with one empty cell.
    ForEachPiece(lines.front(), ',', [&](std::string_view) { ++columns; });

    // Cells start without a string: after a first line "a,b,c", the line "d,e" leaves its third
    // cell missing, while "d,e," stores an empty string there.
    CsvGrid grid(lines.size(), std::vector<std::optional<std::string>>(columns));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::size_t column = 0;
        ForEachPiece(lines[row], ',', [&](std::string_view field) {
            // Must come before the write below, which would otherwise run past the end of the row.
            if (column == columns) {
                std::size_t fields = 0;
                ForEachPiece(lines[row], ',', [&](std::string_view) { ++fields; });
                throw engine::ContentError(
                    fmt::format("CSV line {} has {} fields, more than the {} of the first line",
                                leadingLines + row + 1, fields, columns));
            }
            grid[row][column++] = std::string(Trim(field));
        });
    }
    return grid;
}

CsvGrid CsvUtility::Parse(const engine::TextAsset& asset) {
    try {
        return Parse(asset.text());
    } catch (const engine::ContentError& e) {
        // Without a name there is nothing to add, so the error passes on unchanged.
        if (asset.name().empty()) throw;
        throw engine::ContentError(fmt::format("{}: {}", asset.name(), e.what()));
    }
}

// A single row of a and b becomes "a,b," plus a line feed, which Parse reads back as three
// columns, the last one empty.
std::string CsvUtility::ToCsv(const CsvCharGrid& chars) {
    std::string out;
    for (const auto& row : chars) {
        for (char c : row) {
            out += c;
            out += ',';
        }
        out += '\n';
    }
    return out;
}

std::string CsvUtility::ToCsv(const CsvGrid& cells) {
    std::string out;
    for (const auto& row : cells) {
        for (const auto& cell : row) {
            if (cell) out += FirstCharacter(Trim(*cell));
            out += ',';
        }
        out += '\n';
    }
    return out;
}

void CsvUtility::SaveAsCsv(const CsvCharGrid& chars, const std::filesystem::path& path) {
    WriteFile(ToCsv(chars), path);
}

void CsvUtility::SaveAsCsv(const CsvGrid& cells, const std::filesystem::path& path) {
    WriteFile(ToCsv(cells), path);
}

}  // namespace sdk
