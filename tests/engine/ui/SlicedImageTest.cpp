// Images sliced in nine keep their corners whole on any rectangle; a uniform opaque middle is a
// plain fill. UI particles draw their system's particles in front of the canvas, not in the world.
#include "support/engine/UiFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/ParticleGraphic.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A 12x12 texture: a 4-pixel red border round a white middle, or a middle of two colours.
std::shared_ptr<const Sprite> Framed(const char* name, bool plainMiddle) {
    std::vector<std::uint8_t> px(12 * 12 * 4, 255);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
            std::uint8_t* p = &px[static_cast<std::size_t>((y * 12 + x) * 4)];
            if (border) p[1] = p[2] = 0;
            if (!border && !plainMiddle && x == 5) p[0] = 0;
        }
    auto texture = std::make_shared<Texture>(name, 12, 12, std::move(px));
    return Sprite::FromTexture(texture);
}

class SlicedImage : public brimlo::test::UiFixture {
protected:
    // The frame's quads as screen rectangles (draw-list rows), textured or plain.
    struct Quad {
        glm::vec2 min, max;
        bool textured;
    };
    std::vector<Quad> Quads() {
        DrawList frame;
        Graphics::BuildFrame(frame, {1080, 1920});
        std::vector<Quad> quads;
        for (const DrawCommand& c : frame.commands) {
            if (c.kind != DrawCommand::Kind::Triangles) continue;
            for (std::uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; v += 4)
                quads.push_back({frame.vertices[v].position, frame.vertices[v + 2].position, c.texture != nullptr});
        }
        return quads;
    }
};

TEST_F(SlicedImage, CornersKeepTheirSizeAndTheMiddleStretches) {
    scaler->referenceResolution = {1080, 1920};
    Image* image = Box("Card", {0, 0}, {600, 200});
    image->SetSprite(Framed("test framed", false));
    image->sliceBorder = 4;
    image->sliceScale = 10;  // 40 units of border
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // The card spans 240..840 across and 860..1060 down the rows.
    EXPECT_EQ(quads[0].min, glm::vec2(240, 860));
    EXPECT_EQ(quads[0].max, glm::vec2(280, 900)) << "a corner stays 40 by 40";
    EXPECT_EQ(quads[4].min, glm::vec2(280, 900));
    EXPECT_EQ(quads[4].max, glm::vec2(800, 1020)) << "the middle takes the rest";
    EXPECT_EQ(quads[8].max, glm::vec2(840, 1060));
    EXPECT_TRUE(quads[4].textured) << "a middle of two colours is drawn from the texture";

    // Narrower than two borders: the border shrinks to half the rectangle and nothing overlaps.
    image->gameObject().GetComponent<RectTransform>()->sizeDelta = {60, 200};
    const auto narrow = Quads();
    ASSERT_FALSE(narrow.empty());
    for (const Quad& q : narrow) EXPECT_LE(q.max.x - q.min.x, 30.0f + 1e-3f);
}

TEST_F(SlicedImage, AUniformOpaqueMiddleIsAPlainFillOfItsColour) {
    Image* image = Box("Card", {0, 0}, {600, 200});
    image->SetSprite(Framed("test framed plain", true));
    image->sliceBorder = 4;
    image->color = {0.5f, 1.0f, 1.0f, 1.0f};
    DrawList frame;
    Graphics::BuildFrame(frame, {1080, 1920});
    int plain = 0;
    for (const DrawCommand& c : frame.commands)
        if (c.kind == DrawCommand::Kind::Triangles && !c.texture) {
            plain += static_cast<int>(c.vertexCount / 4);
            EXPECT_EQ(frame.vertices[c.firstVertex].color, (Rgba8{128, 255, 255, 255})) << "the tint times white";
        }
    EXPECT_EQ(plain, 1);
}

TEST_F(SlicedImage, UIParticlesDrawInFrontOfTheCanvasAndNotInTheWorld) {
    RectTransform* at = Element("Burst", nullptr, {0, 0}, {10, 10});
    auto* system = at->gameObject().AddComponent<ParticleSystem>();
    system->settings.burstCount = 5;
    system->settings.speed = 0.0f;
    system->settings.startSize = system->settings.endSize = 20.0f;
    system->settings.sprite = "White";
    at->gameObject().AddComponent<ParticleGraphic>();
    driver.Frame();
    EXPECT_FALSE(system->enabled()) << "kept out of the world";
    ASSERT_EQ(system->particleCount(), 5) << "played as it would have played itself";
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    for (const Quad& q : quads) {
        const glm::vec2 centre = (q.min + q.max) * 0.5f;
        EXPECT_NEAR(centre.x, 540.0f, 1.0f) << "at the element's pivot, in canvas units";
        EXPECT_NEAR(centre.y, 960.0f, 1.0f);
    }
    driver.Seconds(2.0);
    EXPECT_TRUE(Quads().empty()) << "they live their lifetime and go";
}

}  // namespace
