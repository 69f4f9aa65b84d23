/*
 * Gathers the generator's output in memory as a map from path to bytes, then writes it under a
 * content root or compares it with what is there. Sprites are encoded to PNG as they are added,
 * and their canvases are kept by name so that later art can read them back. The first encoding
 * failure is remembered, and Write touches nothing on disk while one is recorded. The manifest
 * read back from the root tells Write and Differences which files are stale.
 */
#include "ArtFiles.h"

#include "engine/backend/sdl/SdlPng.h"
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace brimlo::art {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    // Lets the caller tell a missing file from an empty one, since both come back as no bytes.
    found = static_cast<bool>(in);
    if (!found) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures compare by their pixels (another build of the PNG library may pack them differently)
// and sounds by their samples, each within a step or two: another compiler may fold a constant
// sine a last bit differently, which moves an edge pixel or a sample by one.
bool NearlyEqual(const std::string& path, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    constexpr int kTolerance = 2;
    if (path.ends_with(".png")) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<std::uint8_t> pa, pb;
        // Decoded sizes must match before the loop, which indexes both buffers with one counter.
        if (!engine::DecodePng(a, w1, h1, pa) || !engine::DecodePng(b, w2, h2, pb) || w1 != w2 || h1 != h2 || pa.size() != pb.size()) return false;
        for (std::size_t i = 0; i < pa.size(); ++i)
            if (std::abs(static_cast<int>(pa[i]) - static_cast<int>(pb[i])) > kTolerance) return false;
        return true;
    }
    if (path.ends_with(".wav")) {
        constexpr std::size_t kHeader = 44;  // the generator's WAV files: one format chunk, then the samples
        if (a.size() != b.size() || a.size() < kHeader || !std::equal(a.begin(), a.begin() + kHeader, b.begin())) return false;
        for (std::size_t i = kHeader; i + 1 < a.size(); i += 2) {
            // Samples are little-endian 16-bit, and the cast restores the sign: bytes FF FF join
            // to 65535 and become -1, so -1 and 1 differ by 2 and still pass.
            const int sa = static_cast<std::int16_t>(a[i] | (a[i + 1] << 8)), sb = static_cast<std::int16_t>(b[i] | (b[i + 1] << 8));
            if (std::abs(sa - sb) > kTolerance) return false;
        }
        return true;
    }
    // Other kinds of file get no tolerance, so text differs as soon as one byte does.
    return false;
}

bool SamePixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint8_t> pa, pb;
    return engine::DecodePng(a, w1, h1, pa) && engine::DecodePng(b, w2, h2, pb) && w1 == w2 && h1 == h2 && pa == pb;
}

// Without a manifest the set is empty, so a first run finds nothing stale.
std::set<std::string> ManifestAt(const std::filesystem::path& root) {
    std::set<std::string> out;
    std::ifstream in(root / ArtFiles::kManifest);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
}

}  // namespace

const std::string& ArtFiles::AddSprite(const std::string& name, const Canvas& canvas) {
    if (canvases_.contains(name)) {
        std::fprintf(stderr, "brimlo-art: the sprite '%s' is made twice\n", name.c_str());
        std::abort();
    }
    // AddPicture goes first because it also stops on a path taken by a picture that has no canvas.
    // The returned name is the map's own key, whose address stays put as more sprites are added.
    AddPicture(name, canvas.width(), canvas.height(), canvas.ToRgba8());
    return canvases_.emplace(name, canvas).first->first;
}

void ArtFiles::AddPicture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::string path = "sprites/" + name + ".png";
    if (files_.contains(path)) {
        std::fprintf(stderr, "brimlo-art: the sprite '%s' is made twice\n", name.c_str());
        std::abort();
    }
    std::string error;
    std::vector<std::uint8_t> png = engine::EncodePng(width, height, rgba, error);
    // Only the first failure is kept. The empty entry still goes into the map, and ok() is what
    // keeps it from being written.
    if (png.empty() && error_.empty()) error_ = "sprite '" + name + "': " + error;
    files_[path] = std::move(png);
}

std::string ArtFiles::ShareSprite(const std::string& name, const Canvas& canvas) {
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    // The size is part of the key because a 2x1 and a 1x2 picture can hold the same bytes.
    // Matching is on the 8-bit pixels, so canvases that differ only below that rounding share one
    // sprite. Only pictures that came through here are found again.
    std::string key = std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) + ":";
    key.append(rgba.begin(), rgba.end());
    if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    const std::string& added = AddSprite(name, canvas);
    shared_.emplace(std::move(key), added);
    return added;
}

// Makes drawing order matter: a sprite must be added before anything composed of it asks for it.
const Canvas& ArtFiles::Sprite(const std::string& name) const {
    auto it = canvases_.find(name);
    if (it == canvases_.end()) {
        std::fprintf(stderr, "brimlo-art: the sprite '%s' is used before it is made\n", name.c_str());
        std::abort();
    }
    return it->second;
}

// Unlike sprites, a second text or byte file at the same path quietly replaces the first.
void ArtFiles::AddText(const std::string& path, std::string text) { files_[path] = std::vector<std::uint8_t>(text.begin(), text.end()); }
void ArtFiles::AddBytes(const std::string& path, std::vector<std::uint8_t> bytes) { files_[path] = std::move(bytes); }

bool ArtFiles::ok(std::string& error) const {
    error = error_;
    return error_.empty();
}

std::string ArtFiles::Manifest() const {
    std::ostringstream out;
    out << "# Made by brimlo-art (apps/brimlo-art): edit the generator, not these files.\n";
    // The map is sorted by path, so the list doesn't depend on the order in which art was drawn.
    for (const auto& [path, bytes] : files_)
        out << path << "\n";
    return out.str();
}

bool ArtFiles::Write(const std::filesystem::path& root, std::string& error) const {
    // Checked before anything is deleted, so a failed encoding leaves the folder untouched.
    if (!ok(error)) return false;
    for (const std::string& old : ManifestAt(root)) {
        if (files_.contains(old)) continue;
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove(root / old, ec);
    }
    auto write = [&](const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        return engine::WriteFileAtomically(path, bytes, error);
    };
    for (const auto& [path, bytes] : files_) {
        bool found = false;
        // The match must be exact here: a picture one step off in one channel is rewritten, though
        // Differences would let it pass.
        if (path.ends_with(".png") && SamePixels(ReadFile(root / path, found), bytes)) continue;
        if (!write(root / path, bytes)) return false;
    }
    const std::string manifest = Manifest();
    // The manifest goes last, so a run that fails part-way leaves the previous list in place.
    return write(root / kManifest, std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
}

std::vector<std::string> ArtFiles::Differences(const std::filesystem::path& root) const {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : files_) {
        bool found = false;
        const std::vector<std::uint8_t> there = ReadFile(root / path, found);
        if (!found) {
            out.push_back(path + ": missing");
        } else if (there != bytes && !NearlyEqual(path, there, bytes)) {
            out.push_back(path + ": differs from what the generator makes");
        }
    }
    for (const std::string& old : ManifestAt(root))
        if (!files_.contains(old)) out.push_back(old + ": listed in the manifest but no longer made");
    bool found = false;
    const std::vector<std::uint8_t> manifest = ReadFile(root / kManifest, found);
    const std::string expected = Manifest();
    if (!found || manifest != std::vector<std::uint8_t>(expected.begin(), expected.end()))
        out.emplace_back(kManifest).append(": differs from what the generator makes");
    return out;
}

}  // namespace brimlo::art
