// Values the physics library would assert on (exit 134) never reach it: bodies, shapes, moves,
// velocities and rays beyond the physics world are refused with an error line, and the frame
// goes on.
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/engine/PhysicsTestScene.h"

#include <limits>

using namespace engine;
using brimlo::test::MakeBox;

class PhysicsOutOfWorld : public brimlo::test::EngineFixture {
protected:
    LogCapture log;
};

TEST_F(PhysicsOutOfWorld, BodiesAndMovesOutsideTheWorldAreRefusedWithAnErrorLine) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const glm::vec3 at : {glm::vec3(3e38f, 3e38f, 0), glm::vec3(inf, 0, 0), glm::vec3(0, nan, 0)}) {
        auto* roll = GameObject::Create("Roll");
        roll->transform().SetPosition(at);
        roll->AddComponent<Rigidbody2D>();
        roll->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        driver.Frames(2);
        Destroy(roll);
    }
    EXPECT_TRUE(log.Contains("physics: 'Roll' at (", LogLevel::Error));
    EXPECT_TRUE(log.Contains("outside the physics world", LogLevel::Error));

    // Moved out after it was built: it stays where it was.
    auto* box = MakeBox("Box", {1.0f, 0.0f}, {1.0f, 1.0f});
    auto* body = box->AddComponent<Rigidbody2D>();
    driver.Frames(1);
    box->transform().SetPosition({1e30f, 0.0f, 0.0f});
    driver.Frames(2);
    EXPECT_TRUE(log.Contains("physics: 'Box' moved to (", LogLevel::Error));
    box->transform().SetPosition({1.0f, 0.0f, 0.0f});
    body->SetVelocity({nan, 1e30f});
    body->SetAngularVelocity(inf);
    driver.Frames(2);
    EXPECT_TRUE(std::isfinite(body->velocity().x));
    EXPECT_TRUE(std::isfinite(box->transform().position().y));
}

TEST_F(PhysicsOutOfWorld, RaysAndShapesTheWorldCannotHoldAreLeftOut) {
    MakeBox("Wall", {3.0f, 0.0f}, {1.0f, 2.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics2D::Raycast({3e38f, 3e38f}, {1.0f, 1.0f}, 7.0f));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0.0f}, {1.0f, 0.0f}, 7.0f));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {nan, 0.0f}, 7.0f));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1e-30f)) << "a ray too short to cast";
    EXPECT_TRUE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 7.0f));

    // A shape scaled beyond the world: left out, the others stay.
    auto* huge = GameObject::Create("Huge");
    huge->transform().SetLocalScale({1e36f, 1e36f, 1.0f});
    huge->AddComponent<BoxCollider2D>()->SetSize({10.0f, 10.0f});
    auto* poly = GameObject::Create("Poly");
    poly->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3e38f, 0}, {3e38f, 3e38f}});
    driver.Frames(2);
    EXPECT_TRUE(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f));
}
