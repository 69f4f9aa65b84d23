// The offscreen backend's shortcuts against SDL's own paths. Each shortcut is taken only when
// nothing is clipped, so the same draw under a clip covering the whole output is SDL's reference.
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
            EXPECT_EQ(differing, 0) << "dim " << int(dim.r) << "," << int(dim.g) << "," << int(dim.b) << ","
                                    << int(dim.a) << (tex ? " textured" : " untextured");
            // The layer did paint (a transparent one leaves the pattern), and not above row 3.
            if (dim.a > 1) {
                EXPECT_GT(dimmed, 250 * 250);
            }
            EXPECT_EQ(direct.Pixel(7, 2), (Rgba8{7, 2, 5, 255}));
        }
    }
}

// A scaled image reaching past the output's edges is scaled once and kept; every frame paints
// what SDL's scale-then-blit paints, opaque or blended, tinted or not, and a moved one too.
TEST(SdlOffscreenPrescaled, PaintsWhatSdlsScaledBlitPaints) {
    std::vector<std::uint8_t> px(97 * 61 * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 37 % 251);
    auto seeThrough = std::make_shared<Texture>("PrescaledSeeThrough", 97, 61, px);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    auto opaque = std::make_shared<Texture>("PrescaledOpaque", 97, 61, std::move(px));
    const auto backdrop = Pattern();
    struct Case {
        const Texture* image;
        Rgba8 tint;
        glm::vec2 min, max, uvMin, uvMax;
    };
    const Case cases[] = {
        {opaque.get(), Rgba8{}, {-13, -7}, {150, 280}, {0, 0}, {1, 1}},          // larger, past two edges
        {opaque.get(), Rgba8{}, {100, 200}, {180, 300}, {0.25f, 0.1f}, {0.75f, 0.9f}},  // part of it, smaller
        {seeThrough.get(), Rgba8{}, {-40, 20}, {90, 250}, {0, 0}, {1, 1}},
        {seeThrough.get(), Rgba8{200, 120, 40, 180}, {30, -50}, {300, 120}, {0, 0}, {1, 1}},
        {opaque.get(), Rgba8{255, 255, 255, 100}, {-1, -1}, {257, 257}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        auto draw = [&](bool clipped, glm::vec2 shift) {
            DrawList frame;
            frame.Reset({256, 256}, Color::Black());
            frame.AddQuad(backdrop.get(), {glm::vec2(0, 0), glm::vec2(256, 0), glm::vec2(256, 256), glm::vec2(0, 256)},
                          {0, 0}, {1, 1}, Rgba8{});
            if (clipped) frame.SetClip(ClipRect{{0, 0}, {256, 256}});
            const glm::vec2 a = c.min + shift, b = c.max + shift;
            frame.AddQuad(c.image, {a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)}, c.uvMin, c.uvMax, c.tint);
            return frame;
        };
        SdlOffscreen kept(256, 256), bySdl(256, 256);
        ASSERT_TRUE(kept.ok() && bySdl.ok());
        for (const glm::vec2 shift : {glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(5, -3)}) {
            kept.Render(draw(false, shift));
            bySdl.Render(draw(true, shift));
            int differing = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) differing += !(kept.Pixel(x, y) == bySdl.Pixel(x, y));
            EXPECT_EQ(differing, 0) << c.image->name() << " at " << c.min.x + shift.x << "," << c.min.y + shift.y;
        }
    }
}

}  // namespace
