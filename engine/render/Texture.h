#pragma once
// RGBA pixels shared by sprites; loaded from a PNG in content/ or generated in code, once per name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
public:
    // A texture whose pixels are given (RGBA, 4 bytes a pixel, rows top to bottom).
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // A texture backed by a PNG file; its size is read at once, its pixels on first use.
    static std::shared_ptr<Texture> FromPng(std::string name, const std::filesystem::path& path);
    // The loader Resources uses for "sprites/<name>.png" (see RenderComponents.h); the texture is
    // named after its path below sprites/.
    static std::shared_ptr<const Texture> LoadResource(const std::filesystem::path& file, const std::string& path);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::filesystem::path& path() const { return path_; }
    // Never reused within a process; backends key their uploads on it.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // The pixels, decoded on first use when the texture comes from a file. Empty when no decoder
    // is installed (the headless build needs sizes only).
    const std::vector<std::uint8_t>& pixels() const;
    void SetPixels(std::vector<std::uint8_t> rgba);
    // Every pixel fully opaque / every pixel opaque white: lets a backend skip blending or texturing.
    bool opaque() const;
    bool solidWhite() const;

private:
    Texture() = default;
    std::string name_;
    std::filesystem::path path_;
    int width_ = 0, height_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
    mutable std::vector<std::uint8_t> rgba_;
    mutable bool decoded_ = true;
    mutable bool opaque_ = false, solidWhite_ = false;
    void Classify() const;
};

// Decodes an image file to RGBA; installed by a backend that can read images (SDL2_image).
using ImageDecoder = std::function<bool(const std::filesystem::path&, int& width, int& height,
                                        std::vector<std::uint8_t>& rgba)>;

// Textures by name, kept in the resource cache at "sprites/<name>".
class Textures {
public:
    static constexpr std::string_view kFolder = "sprites";

    // A registered texture, else "White", "Dash" or "Disc" (generated in code), else
    // <content>/sprites/<name>.png. Throws ContentError when there is none.
    static std::shared_ptr<Texture> Get(std::string_view name);
    static void Register(std::shared_ptr<Texture> texture);
    static bool Has(std::string_view name);

    static void SetDecoder(ImageDecoder decoder);
    static const ImageDecoder& decoder();
};

}  // namespace engine
