#pragma once
// Authored text (a CSV table, notes, any plain text file) loaded by resource path like any asset.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextAsset {
public:
    // "<path>.txt" or else "<path>.csv" under the content folder.
    static constexpr std::array<std::string_view, 2> kExtensions{".txt", ".csv"};
    // A file larger than this is refused rather than read whole into memory.
    static constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;

    // `name` names the text in messages (the file it came from, for a loaded one).
    explicit TextAsset(std::string text, std::string name = {}) : text_(std::move(text)), name_(std::move(name)) {}

    // Reads a UTF-8 text file (a leading byte-order mark is dropped). Throws ContentError, naming
    // the file, when it cannot be read, is too large or is not valid UTF-8.
    static std::shared_ptr<const TextAsset> LoadResource(const std::filesystem::path& file, const std::string& path);

    const std::string& text() const { return text_; }
    const std::string& name() const { return name_; }

private:
    std::string text_;
    std::string name_;
};

}  // namespace engine
