// Ray casts: the closest hit and what it carries, layer masks, triggers, and rays starting inside.
#include "support/EngineFixture.h"

#include "engine/physics/EdgeCollider2D.h"
#include "support/engine/PhysicsTestScene.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using brimlo::test::MakeBox;

class PhysicsRaycast : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        near_ = MakeBox("Near", {3.0f, 0.0f}, {1.0f, 2.0f});
        near_->SetTag("Block");
        far_ = MakeBox("Far", {6.0f, 0.0f}, {1.0f, 2.0f});
        far_->SetLayer(4);
        auto* sensor = MakeBox("Sensor", {1.5f, 0.0f}, {0.2f, 2.0f}, 0.0f, true);
        sensor->SetLayer(2);
        sensor->SetTag("Receiver");
        auto* disc = GameObject::Create("Disc");
        disc->transform().SetPosition({0.0f, 5.0f, 0.0f});
        disc->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    }
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
};

TEST_F(PhysicsRaycast, ClosestHitCarriesPointNormalDistanceAndCollider) {
    Physics2D::SetQueriesHitTriggers(false);
    const RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.5f}, {2.0f, 0.0f}, 7.0f);  // direction is normalised
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), near_);
    EXPECT_TRUE(hit.gameObject()->CompareTag("Block"));
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 2.5f / 7.0f, 1e-5f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Reflected off a rotated face: the normal is the face's.
    auto* slope = MakeBox("Slope", {0.0f, -4.0f}, {4.0f, 0.5f}, 45.0f);
    const RaycastHit2D down = Physics2D::Raycast({0.0f, -2.0f}, {0.0f, -1.0f}, 7.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.gameObject(), slope);
    EXPECT_NEAR(down.normal.x, -0.70710678f, 1e-4f);
    EXPECT_NEAR(down.normal.y, 0.70710678f, 1e-4f);
}

TEST_F(PhysicsRaycast, MissesByLengthLayerAndDirection) {
    Physics2D::SetQueriesHitTriggers(false);
    struct Case {
        const char* what;
        glm::vec2 origin, direction;
        float distance;
        LayerMask mask;
        const char* expected;  // null: no hit
    };
    const Case cases[] = {
        {"too short", {0, 0.5f}, {1, 0}, 2.4f, LayerMask::Everything(), nullptr},
        {"just long enough", {0, 0.5f}, {1, 0}, 2.51f, LayerMask::Everything(), "Near"},
        {"near layer left out", {0, 0.5f}, {1, 0}, 7.0f, LayerMask::Of({4}), "Far"},
        {"nothing on the mask", {0, 0.5f}, {1, 0}, 7.0f, LayerMask::Of({9}), nullptr},
        {"away from everything", {0, 0.5f}, {-1, 0}, 7.0f, LayerMask::Everything(), nullptr},
        {"zero direction", {0, 0.5f}, {0, 0}, 7.0f, LayerMask::Everything(), nullptr},
        {"endless", {0, 0.5f}, {1, 0}, std::numeric_limits<float>::infinity(), LayerMask::Of({4}), "Far"},
        {"circle", {0, 0}, {0, 1}, 7.0f, LayerMask::Everything(), "Disc"},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
        } else {
            ASSERT_TRUE(hit) << c.what;
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.what;
        }
    }
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessTurnedOff) {
    ASSERT_TRUE(Physics2D::queriesHitTriggers());
    const RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 7.0f);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.gameObject()->CompareTag("Receiver"));
    EXPECT_NEAR(hit.distance, 1.4f, 1e-4f);
    EXPECT_TRUE(hit.collider->isTrigger());

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 7.0f).gameObject(), near_);
}

TEST_F(PhysicsRaycast, StartingInsideAFilledShapeSkipsItButAnEdgeLoopIsHit) {
    Physics2D::SetQueriesHitTriggers(false);
    // Inside the near box: it is skipped and the far one is found.
    const RaycastHit2D fromBox = Physics2D::Raycast({3.0f, 0.0f}, {1.0f, 0.0f}, 7.0f);
    ASSERT_TRUE(fromBox);
    EXPECT_EQ(fromBox.gameObject(), far_);
    // Inside the disc, looking away from everything else.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, 1.0f}, 7.0f));
    // Inside a concave polygon.
    auto* ell = GameObject::Create("Ell");
    ell->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    ell->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_FALSE(Physics2D::Raycast({-9.5f, 0.5f}, {0.0f, -1.0f}, 7.0f));
    const RaycastHit2D intoEll = Physics2D::Raycast({-9.5f, 5.0f}, {0.0f, -1.0f}, 7.0f);
    ASSERT_TRUE(intoEll);
    EXPECT_NEAR(intoEll.point.y, 3.0f, 1e-4f);
    const RaycastHit2D intoNotch = Physics2D::Raycast({-8.0f, 5.0f}, {0.0f, -1.0f}, 7.0f);
    ASSERT_TRUE(intoNotch);
    EXPECT_NEAR(intoNotch.point.y, 1.0f, 1e-4f);

    // A loop of edges is a line, not a filled shape: from inside, the ray meets it.
    auto* ring = GameObject::Create("Ring");
    ring->transform().SetPosition({0.0f, -10.0f, 0.0f});
    ring->AddComponent<EdgeCollider2D>()->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    const RaycastHit2D fromRing = Physics2D::Raycast({0.0f, -10.0f}, {1.0f, 0.0f}, 7.0f);
    ASSERT_TRUE(fromRing);
    EXPECT_EQ(fromRing.gameObject(), ring);
    EXPECT_NEAR(fromRing.distance, 1.0f, 1e-4f);
}

TEST_F(PhysicsRaycast, SeesCollidersAsTheLastStepLeftThemAndSkipsDestroyedOnes) {
    Physics2D::SetQueriesHitTriggers(false);
    driver.Frames(3);
    // Moved by its Transform: found at the new place after the next step.
    near_->transform().SetPosition({3.0f, 10.0f, 0.0f});
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f).gameObject(), near_);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f).gameObject(), far_);

    // Destroyed reads as absent at once, before the end of the frame takes it out of the world.
    const Ref<GameObject> far(far_);
    Destroy(far_);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f));
    driver.Frames(1);
    ASSERT_FALSE(far);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f));
    // The miss is the destroyed box's, not a ray that finds nothing: the near box put back is hit.
    near_->transform().SetPosition({3.0f, 0.0f, 0.0f});
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 7.0f).gameObject(), near_);
}
