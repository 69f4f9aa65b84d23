// The offscreen backend's own blended fill against SDL's: a dim layer over every channel value
// paints the same pixels whether it takes the direct path (unclipped) or SDL's (clipped).
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// 256x256 opaque pixels whose colour channels run through every value.
std::shared_ptr<Texture> Pattern() {
    std::vector<std::uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = px.data() + (y * 256 + x) * 4;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = 255;
        }
    return std::make_shared<Texture>("BlendFillPattern", 256, 256, std::move(px));
}

DrawList Dimmed(const Texture* pattern, Rgba8 dim, bool clipped, const Texture* white) {
    DrawList frame;
    frame.Reset({256, 256}, Color::Black());
    frame.AddQuad(pattern, {glm::vec2(0, 0), glm::vec2(256, 0), glm::vec2(256, 256), glm::vec2(0, 256)}, {0, 0}, {1, 1},
                  Rgba8{});
    if (clipped) frame.SetClip(ClipRect{{0, 0}, {256, 256}});
    // Reaching past the edges: both paths cut it to the output.
    frame.AddQuad(white, {glm::vec2(-10, 3), glm::vec2(300, 3), glm::vec2(300, 300), glm::vec2(-10, 300)}, {0, 0},
                  {1, 1}, dim);
    return frame;
}

TEST(SdlBlendFill, DirectPathPaintsWhatSdlPaints) {
    const auto pattern = Pattern();
    std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    const auto solid = std::make_shared<Texture>("BlendFillWhite", 4, 4, std::move(white));
    const Rgba8 dims[] = {{11, 22, 48, 72}, {255, 255, 255, 1}, {0, 0, 0, 254}, {200, 10, 130, 128}, {7, 250, 3, 0}};
    for (const Rgba8 dim : dims) {
        for (const Texture* tex : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(solid.get())}) {
            SdlOffscreen direct(256, 256), bySdl(256, 256);
            ASSERT_TRUE(direct.ok() && bySdl.ok());
            direct.Render(Dimmed(pattern.get(), dim, false, tex));
            bySdl.Render(Dimmed(pattern.get(), dim, true, tex));
            int differing = 0, dimmed = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    differing += !(direct.Pixel(x, y) == bySdl.Pixel(x, y));
                    dimmed += !(direct.Pixel(x, y) == Rgba8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                            static_cast<std::uint8_t>(x ^ y), 255});
                }
            EXPECT_EQ(differing, 0) << "dim " << int(dim.r) << "," << int(dim.g) << "," << int(dim.b) << "," << int(dim.a)
                                    << (tex ? " textured" : " untextured");
            // The layer did paint (a transparent one leaves the pattern), and not above row 3.
            if (dim.a > 1) {
                EXPECT_GT(dimmed, 250 * 250);
            }
            EXPECT_EQ(direct.Pixel(7, 2), (Rgba8{7, 2, 5, 255}));
        }
    }
}

}  // namespace
