#pragma once
// Renders draw lists into a memory surface with SDL's software renderer; no display needed.
#include "engine/render/DrawList.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

class SdlOffscreen {
public:
    SdlOffscreen(int width, int height);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    glm::ivec2 size() const { return size_; }
    void Render(const DrawList& frame);
    // The pixel at (x, y), origin at the top left.
    Rgba8 Pixel(int x, int y) const;
    bool SavePng(const std::filesystem::path& path, std::string& error) const;

private:
    glm::ivec2 size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

// Lets textures from PNG files decode their pixels through SDL2_image (once installed, kept).
void InstallSdlImageDecoder();
// Installs the image decoder and the offscreen PNG capture (Graphics::CaptureToPng).
// Safe to call more than once.
void InstallSdlOffscreen();

}  // namespace engine
