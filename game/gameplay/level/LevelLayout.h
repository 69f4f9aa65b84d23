#pragma once
// A level's wall layout: a CSV grid of one character per cell (content/Levels/*.csv), rows from
// the top, so that a level's walls can be read and reviewed as the picture they make.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelLayout {
public:
    static constexpr std::string_view kExtension = ".csv";
    // Grids larger than this are refused rather than read.
    static constexpr int kMaxCells = 256;

    // The loader Resources uses for "<path>.csv" (see GameplayComponents.h).
    static std::shared_ptr<const LevelLayout> LoadResource(const std::filesystem::path& file, const std::string& path);
    // Every cell empty or one character; a ContentError names the file, line and column otherwise.
    static std::shared_ptr<const LevelLayout> Parse(std::string_view text, std::string file);

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return static_cast<int>(rows_.size()); }
    // The character of a cell, row 0 at the top; ' ' for an empty cell.
    char At(int column, int row) const { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }

private:
    std::string file_;
    int width_ = 0;
    std::vector<std::string> rows_;
};

}  // namespace game
