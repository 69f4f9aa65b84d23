// The backend's own blended fill against SDL's software renderer, over every channel value.
#include "engine/backend/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// 256x256 pixels whose four channels run through every value in different orders.
SDL_Surface* Pattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 256; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 256; ++x)
            row[x] = (static_cast<std::uint32_t>(x) << 24) | (static_cast<std::uint32_t>(y) << 16) |
                     (static_cast<std::uint32_t>(x ^ y) << 8) | static_cast<std::uint32_t>(255 - x);
    }
    return s;
}

TEST(SdlBlendFill, PaintsWhatSdlsBlendedFillPaints) {
    const engine::Rgba8 colours[] = {{11, 22, 48, 72}, {255, 255, 255, 1}, {0, 0, 0, 254}, {200, 10, 130, 128}, {7, 250, 3, 0}};
    for (const engine::Rgba8 c : colours) {
        SDL_Surface* bySdl = Pattern();
        SDL_Surface* byUs = Pattern();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{3, 5, 250, 249};
        SDL_RenderFillRectF(r, &rect);
        SDL_RenderFlush(r);
        engine::BlendFillArgb8888(static_cast<std::uint32_t*>(byUs->pixels), byUs->pitch, 3, 5, 253, 254, c);
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            differing += std::memcmp(static_cast<std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch,
                                     static_cast<std::uint8_t*>(byUs->pixels) + y * byUs->pitch, 256 * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differ for colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << ","
                                << int(c.a);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
}

}  // namespace
