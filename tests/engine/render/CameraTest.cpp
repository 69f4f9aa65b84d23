/*
 * Checks the conversion between world and screen points, and which camera main() returns as tags,
 * enabled flags and active states change. The cameras are components on game objects created
 * inside the engine fixture.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using RenderCamera = brimlo::test::EngineFixture;

TEST_F(RenderCamera, WorldAndScreenPointsConvertBothWays) {
    engine::Input::SetScreenSize({1080, 1920});
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5.0f;  // 192 pixels per unit on 1920 rows
    cam->transform().SetPosition({1, -1, -10});
    // The camera's own x and y land on the screen centre, and z becomes the distance in front of
    // it: 0 - (-10) = 10.
    EXPECT_EQ(cam->WorldToScreenPoint({1, -1, 0}), glm::vec3(540, 960, 10));
    EXPECT_EQ(cam->WorldToScreenPoint({2, 1, 0}), glm::vec3(540 + 192, 960 + 384, 10));
    const glm::vec3 back = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(back.x, 1 - 540.0f / 192.0f, 1e-5f);
    EXPECT_NEAR(back.y, -6.0f, 1e-5f);
    EXPECT_NEAR(cam->viewMax().x - cam->viewMin().x, 10.0f * 1080.0f / 1920.0f, 1e-4f);
}

TEST_F(RenderCamera, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* first = engine::GameObject::Create("A")->AddComponent<engine::Camera>();
    auto* tagged = engine::GameObject::Create("B")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), first);
    // The tagged camera is still disabled, so deactivating this object leaves no candidate.
    first->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
