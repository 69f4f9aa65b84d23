/*
 * Paints draw lists into a surface in memory and hands the result out as single pixels or a PNG
 * file. The constructor builds a chain of surface, software renderer and render backend, each
 * needing the one before; if a step fails, the later members stay null and Render does nothing.
 * The two install functions plug this into the engine through the texture decoder and the capture
 * hook of Graphics.
 */
#include "engine/backend/sdl/SdlOffscreen.h"

#include "engine/backend/sdl/SdlPng.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

SdlOffscreen::SdlOffscreen(int width, int height) : size_(width, height) {
    // ARGB8888 is the target SDL's software blitters and blenders have fast paths for.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Nothing is presented, and the backend also gets the surface itself so that it can write some
    // fills straight into its pixels.
    if (renderer_) backend_ = std::make_unique<SdlRenderBackend>(renderer_, false, surface_);
}

SdlOffscreen::~SdlOffscreen() {
    // Reverse order of creation: the backend's textures belong to the renderer, and the renderer
    // draws into the surface.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreen::Render(const DrawList& frame) {
    if (backend_) backend_->Paint(frame);
}

Rgba8 SdlOffscreen::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= size_.x || y >= size_.y) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width times 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + x * 4, 4);
    // The packed value holds alpha in the top byte whatever the machine's byte order: 0x80FF4000
    // gives red 255, green 64, blue 0, alpha 128.
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb),
            static_cast<std::uint8_t>(argb >> 24)};
}

bool SdlOffscreen::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (!surface_) {
        error = "no surface";
        return false;
    }
    return SaveSurfacePng(surface_, path, error);
}

void InstallSdlImageDecoder() {
    // The first decoder installed wins, so each new render backend can call this again at no cost.
    if (Textures::decoder()) return;
    Textures::SetDecoder([](const std::filesystem::path& path, int& w, int& h, std::vector<std::uint8_t>& rgba) {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (!loaded) return false;
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!conv) return false;
        w = conv->w;
        h = conv->h;
        rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // Copied row by row because the surface may pad its rows, while the output is tightly
        // packed.
        for (int y = 0; y < h; ++y)
            std::memcpy(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
                        static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch,
                        static_cast<std::size_t>(w) * 4);
        SDL_FreeSurface(conv);
        return true;
    });
}

void InstallSdlOffscreen() {
    InstallSdlImageDecoder();
    Graphics::SetCapture([](const DrawList& frame, const std::filesystem::path& path, std::string& error) {
        // Each capture has its own target, sized to the frame and released on return.
        SdlOffscreen target(frame.size.x, frame.size.y);
        if (!target.ok()) {
            error = SDL_GetError();
            return false;
        }
        target.Render(frame);
        return target.SavePng(path, error);
    });
}

}  // namespace engine
