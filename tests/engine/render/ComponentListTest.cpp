#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class RendererList : public brimlo::test::EngineFixture {};

// A headless run builds no frames, so nothing ever walks the list of renderers: it must not keep
// every renderer that ever lived (a level reloaded a thousand times would leave thousands).
TEST_F(RendererList, RenderersThatCameAndWentAreNotKeptWhenNoFrameIsDrawn) {
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("Sprite");
        go->AddComponent<engine::SpriteRenderer>();
        engine::Destroy(go);
        driver.Frame();
    }
    auto* kept = engine::GameObject::Create("Kept");
    kept->AddComponent<engine::SpriteRenderer>();
    EXPECT_LT(engine::Graphics::renderers().size(), 64u);
    int live = 0;
    engine::Graphics::renderers().ForEach([&](engine::Renderer&) { ++live; });
    EXPECT_EQ(live, 1);
}

}  // namespace
