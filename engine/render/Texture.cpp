/*
 * Holds RGBA textures that come from memory, from a small generated set or from PNG files. A
 * file's header is read at once for the size, while its pixels wait until something asks for them
 * and a decoder is installed. Textures finds and stores them in the resource cache by a path built
 * from the name. Whenever pixels arrive, Classify refreshes the opaque and solid white flags.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderModuleState.h"

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

// The counter is atomic, so textures made on different threads still get distinct ids.
std::uint64_t NextId() { return RenderModuleState::Get().nextTextureId++; }

ImageDecoder& Decoder() { return RenderModuleState::Get().imageDecoder; }

std::string PathOf(std::string_view name) { return fmt::format("{}/{}", Textures::kFolder, name); }

// The cache hands out const views; textures are made mutable (their pixels can be replaced).
std::shared_ptr<Texture> Mutable(std::shared_ptr<const Texture> t) { return std::const_pointer_cast<Texture>(std::move(t)); }

// Builds one of the built-in textures, or returns null for any other name. All pixels are white
// and only alpha varies, so a tint alone sets the colour.
std::shared_ptr<Texture> Generate(std::string_view name) {
    auto make = [&](int w, int h, auto&& alphaAt) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<std::size_t>((y * w + x) * 4 + 3)] = alphaAt(x, y);
        return std::make_shared<Texture>(std::string(name), w, h, std::move(px));
    };
    if (name == "White") return make(4, 4, [](int, int) -> std::uint8_t { return 255; });
    // One dash and one gap; a line repeats it along its length.
    if (name == "Dash") return make(16, 4, [](int x, int) -> std::uint8_t { return x < 8 ? 255 : 0; });
    if (name == "Disc")
        return make(32, 32, [](int x, int y) -> std::uint8_t {
            const float dx = static_cast<float>(x) + 0.5f - 16.0f, dy = static_cast<float>(y) + 0.5f - 16.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from full to zero over the last pixel of the radius, which softens the
            // edge: a distance of 15.5 gives 127.
            return static_cast<std::uint8_t>(std::clamp(16.0f - d, 0.0f, 1.0f) * 255.0f);
        });
    return nullptr;
}

// A PNG's size sits in its IHDR chunk, right after the signature.
bool ReadPngSize(const std::filesystem::path& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the width and height
    // at offsets 16 and 20.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr std::array<unsigned char, 8> sig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig.begin(), sig.end(), head.begin())) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto be32 = [&](int at) {
        // PNG stores numbers with the high byte first: 00 00 01 00 is 256. A value with the top
        // bit set turns negative and is refused below.
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (head[at + 1] << 16) |
                                (head[at + 2] << 8) | head[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), id_(NextId()), rgba_(std::move(rgba)) {
    // Four bytes per pixel is the rule Classify relies on when it steps through the data.
    if (rgba_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        throw ContentError(fmt::format("texture '{}': {} bytes for {}x{} pixels", name_, rgba_.size(), width_, height_));
    Classify();
}

// Solid white implies opaque, so the first pixel that is not fully opaque settles both flags and
// ends the scan. Empty data counts as neither.
void Texture::Classify() const {
    opaque_ = solidWhite_ = !rgba_.empty();
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        if (rgba_[i + 3] != 255) opaque_ = solidWhite_ = false;
        if (rgba_[i] != 255 || rgba_[i + 1] != 255 || rgba_[i + 2] != 255) solidWhite_ = false;
        if (!opaque_) break;
    }
}

bool Texture::opaque() const {
    // Called for its effect: it decodes a waiting file, without which the flags would not yet
    // describe the image.
    pixels();
    return opaque_;
}

bool Texture::solidWhite() const {
    pixels();
    return solidWhite_;
}

std::shared_ptr<Texture> Texture::FromPng(std::string name, const std::filesystem::path& path) {
    std::shared_ptr<Texture> t(new Texture());
    if (!ReadPngSize(path, t->width_, t->height_))
        throw ContentError(fmt::format("texture '{}': '{}' is not a readable PNG file", name, path.string()));
    t->name_ = std::move(name);
    t->path_ = path;
    t->id_ = NextId();
    // Marks the pixels as still to be read from path_.
    t->decoded_ = false;
    return t;
}

// Decodes on first use. Without a decoder it returns the still empty pixels and stays undecoded,
// so a decoder installed later is picked up by the next call.
const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!decoded_ && Textures::decoder()) {
        // Set before the attempt, so a bad file is not decoded again on each call.
        decoded_ = true;
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        // The decoded size must match the header's, since width and height were already given out.
        if (!Textures::decoder()(path_, w, h, px) || w != width_ || h != height_)
            throw ContentError(fmt::format("texture '{}': '{}' could not be decoded", name_, path_.string()));
        rgba_ = std::move(px);
        Classify();
    }
    return rgba_;
}

// Replaces the pixels at the same size; another byte count throws and leaves the old ones in
// place.
void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        throw ContentError(fmt::format("texture '{}': wrong pixel count", name_));
    rgba_ = std::move(rgba);
    // Keeps a file that was never decoded from overwriting the new pixels later.
    decoded_ = true;
    Classify();
    // The id stays the same, so the version is what tells a holder of this texture that its
    // content changed.
    ++version_;
}

std::shared_ptr<const Texture> Texture::LoadResource(const std::filesystem::path& file, const std::string& path) {
    std::string_view name = path;
    // Strips the folder that PathOf adds, so the name leads back to the same path. The slash test
    // spares a longer folder name that merely begins the same way.
    if (name.starts_with(Textures::kFolder) && name.size() > Textures::kFolder.size() &&
        name[Textures::kFolder.size()] == '/')
        name.remove_prefix(Textures::kFolder.size() + 1);
    return FromPng(std::string(name), file);
}

std::shared_ptr<Texture> Textures::Get(std::string_view name) {
    const std::string path = PathOf(name);
    // Resources come first, so a texture stored under a built-in name takes precedence over the
    // generated one.
    if (auto found = Resources::Find<Texture>(path)) return Mutable(std::move(found));
    if (std::shared_ptr<Texture> generated = Generate(name)) {
        // Stored so that later calls share this texture instead of generating another.
        Register(generated);
        return generated;
    }
    return Mutable(Resources::Require<Texture>(path));
}

void Textures::Register(std::shared_ptr<Texture> texture) {
    // The path is built before the pointer is moved away.
    std::string path = PathOf(texture->name());
    Resources::Add<Texture>(std::move(path), std::move(texture));
}
// Does not try the built-in names: "Dash" counts only once Get has made it or a resource has that
// path.
bool Textures::Has(std::string_view name) { return Resources::Find<Texture>(PathOf(name)) != nullptr; }
void Textures::SetDecoder(ImageDecoder decoder) { Decoder() = std::move(decoder); }
const ImageDecoder& Textures::decoder() { return Decoder(); }

}  // namespace engine
