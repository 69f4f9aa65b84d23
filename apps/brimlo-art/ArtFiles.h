#pragma once
// Everything the generator makes, by path under the content folder, before it is written: the
// pictures (kept as canvases too, so later pictures can be composed of earlier ones), skeletons,
// tile assets and sounds. Writing it also removes what an earlier run made and this one did not.
#include "Canvas.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brimlo::art {

class ArtFiles {
public:
    // The list of generated files, kept in the content folder.
    static constexpr const char* kManifest = "art-manifest.txt";

    // A sprite named as the game names it ("props/Saw" is sprites/props/Saw.png).
    const std::string& AddSprite(const std::string& name, const Canvas& canvas);
    // As AddSprite, but a picture equal to one added before is not added again: its name is returned.
    std::string ShareSprite(const std::string& name, const Canvas& canvas);
    // Whether a file is named in the manifest. The lobby's pictures and the screens' plain shapes
    // are not: the content folder (whose bytes replays are recorded against) keeps the manifest
    // it had before the generator drew them.
    enum class Listing { Listed, Unlisted };
    // A sprite from straight-alpha 8-bit RGBA rows, top to bottom, for pictures drawn without a
    // canvas; later pictures cannot be composed of it.
    void AddPicture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba,
                    Listing listing = Listing::Listed);
    const Canvas& Sprite(const std::string& name) const;
    bool HasSprite(const std::string& name) const { return canvases_.contains(name); }
    void AddText(const std::string& path, std::string text);
    void AddBytes(const std::string& path, std::vector<std::uint8_t> bytes);

    const std::map<std::string, std::vector<std::uint8_t>>& files() const { return files_; }
    // False (and `error` says what) when a picture could not be encoded.
    bool ok(std::string& error) const;

    // Writes every file under `root` and deletes the files of the previous manifest that are
    // no longer made; a picture already there with the same pixels is left as it is (another
    // PNG writer may have packed them differently). Returns false with `error` on the first failure.
    bool Write(const std::filesystem::path& root, std::string& error) const;
    // The paths under `root` that differ from what would be written (pictures and sounds by more
    // than a step or two in a channel or a sample), are missing, or are stale.
    std::vector<std::string> Differences(const std::filesystem::path& root) const;

private:
    std::string Manifest() const;
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<std::string, Canvas> canvases_;
    std::set<std::string> unlisted_;             // paths left out of the manifest
    std::map<std::string, std::string> shared_;  // size and pixels -> the sprite showing them
    std::string error_;
};

}  // namespace brimlo::art
