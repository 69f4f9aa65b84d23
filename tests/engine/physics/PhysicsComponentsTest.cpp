// Component wiring: authored fields, the order components are added in, and removing components.
#include "support/EngineFixture.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/TilemapCollider2D.h"
#include "support/engine/PhysicsTestScene.h"

#include <map>

using namespace engine;
using brimlo::test::MakeBox;
using brimlo::test::MakeRoll;
using brimlo::test::PhysicsRecorder;
using brimlo::test::Pos;

namespace {

// Writes named values into a component's fields, as a template loader does, and lists the names.
class WriteFields final : public FieldVisitor {
public:
    // Serves bool, int and float fields alike: a bool is true for anything but zero, and an int
    // drops the fraction.
    std::map<std::string, float> numbers;
    std::map<std::string, glm::vec2> vectors;
    // Names in the order visited, including fields for which no value was given.
    std::vector<std::string> seen;

    void Field(std::string_view name, bool& value) override {
        Note(name);
        // A field without an entry keeps its value. The name is copied into a string because this
        // map cannot be searched by string_view.
        if (auto it = numbers.find(std::string(name)); it != numbers.end()) value = it->second != 0.0f;
    }
    void Field(std::string_view name, int& value) override {
        Note(name);
        if (auto it = numbers.find(std::string(name)); it != numbers.end()) value = static_cast<int>(it->second);
    }
    void Field(std::string_view name, float& value) override {
        Note(name);
        if (auto it = numbers.find(std::string(name)); it != numbers.end()) value = it->second;
    }
    void Field(std::string_view name, glm::vec2& value) override {
        Note(name);
        if (auto it = vectors.find(std::string(name)); it != vectors.end()) value = it->second;
    }
    // Types the tests have no values for are only listed, so the order in seen stays complete.
    void Field(std::string_view name, std::string&) override { Note(name); }
    void Field(std::string_view name, glm::vec3&) override { Note(name); }
    void Field(std::string_view name, Color&) override { Note(name); }
    void Field(std::string_view name, std::vector<glm::vec2>&) override { Note(name); }
    void Field(std::string_view name, std::vector<std::string>&) override { Note(name); }
    void Field(std::string_view name, Ref<GameObject>&) override { Note(name); }
    void ComponentField(std::string_view name, Ref<Component>&, const std::type_info&) override { Note(name); }

private:
    void Note(std::string_view name) { seen.emplace_back(name); }
};

}  // namespace

class PhysicsComponents : public brimlo::test::EngineFixture {};

TEST_F(PhysicsComponents, FieldsWrittenByALoaderTakeEffect) {
    auto* go = GameObject::Create("Authored");
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* circle = go->AddComponent<CircleCollider2D>();
    WriteFields body;
    // Body type 1 is the kinematic one, as checked below. There is no entry for freezeRotation, so
    // it is listed but left alone.
    body.numbers = {{"bodyType", 1.0f}, {"gravityScale", 0.0f}, {"bullet", 1.0f}};
    rb->VisitFields(body);
    // A second writer, so that each component's names are compared on their own.
    WriteFields shape;
    shape.numbers = {{"radius", 0.75f}, {"isTrigger", 1.0f}};
    shape.vectors = {{"offset", {0.5f, 0.0f}}};
    circle->VisitFields(shape);
    // The order is part of what is checked: a field that is added, renamed or moved fails here.
    EXPECT_EQ(body.seen, (std::vector<std::string>{"bodyType", "gravityScale", "bullet", "freezeRotation"}));
    EXPECT_EQ(shape.seen,
              (std::vector<std::string>{"isTrigger", "offset", "friction", "bounciness", "density", "radius"}));

    driver.Seconds(0.5);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NEAR(Pos(go).y, 0.0f, 1e-6f);  // a kinematic body does not fall
    // The ray runs from x = -3 to x = 2 and reports the circle although it is a trigger.
    const RaycastHit2D hit = Physics2D::Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.collider->isTrigger());
    EXPECT_NEAR(hit.point.x, -0.25f, 1e-4f);  // radius 0.75 around the offset 0.5
    EXPECT_EQ(hit.rigidbody(), rb);

    WriteFields tiles;
    GameObject::Create("Map")->AddComponent<TilemapCollider2D>()->VisitFields(tiles);
    EXPECT_EQ(tiles.seen.back(), "cellSize");
}

TEST_F(PhysicsComponents, ColliderAddedBeforeItsBodyAndOnAChildMovesWithTheBody) {
    auto* roll = GameObject::Create("Roll");
    roll->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* probe = GameObject::Create("Probe");
    probe->transform().SetParent(&roll->transform());
    // The probe sits two units above the roll, clear of its circle of radius 0.2, so a ray from
    // above meets the probe first.
    probe->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    probe->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    // Added last on purpose: both colliders exist already and must still attach to it, the circle
    // on the same object and the box on the child.
    auto* rb = roll->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({10.0f, 0.0f});
    driver.Seconds(0.5);
    EXPECT_EQ(roll->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(probe->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    const float x = Pos(roll).x;
    // Ten units a second for half a second is about 5; the bound of 4 leaves room for the fixed
    // steps.
    EXPECT_GT(x, 4.0f);
    const RaycastHit2D hit = Physics2D::Raycast({x, 5.0f}, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), probe);
    // The probe's centre at 2.0 plus half its height, 0.25. A hit here at the roll's new x shows
    // that the child's shape travelled along.
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);

    // Without its body the child collider is static where it stands.
    Destroy(rb);
    driver.Frames(3);
    EXPECT_EQ(probe->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // Aimed at the probe's present position: losing the body neither removes the shape nor moves
    // it back.
    EXPECT_TRUE(Physics2D::Raycast({Pos(probe).x, 5.0f}, {0.0f, -1.0f}, 10.0f));
}

TEST_F(PhysicsComponents, DestroyedOrDisabledColliderNoLongerCollides) {
    auto* wall = MakeBox("Wall", {2.0f, 0.0f}, {0.2f, 4.0f});
    auto* roll = MakeRoll("Roll", {0.0f, 0.0f}, {10.0f, 0.0f});
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();
    // Only the collider goes; the wall object itself stays in the scene.
    Destroy(wall->GetComponent<BoxCollider2D>());
    driver.Seconds(0.5);
    EXPECT_EQ(onRoll->Count("collision-enter"), 0);
    // Beyond the wall's far face at 2.1, so the roll went through instead of stopping short.
    EXPECT_GT(Pos(roll).x, 3.0f);

    // The roll is near x = 5 by now, so this wall still lies ahead of it.
    auto* second = MakeBox("Second", {6.0f, 0.0f}, {0.2f, 4.0f});
    second->GetComponent<BoxCollider2D>()->SetEnabled(false);
    driver.Seconds(0.5);
    EXPECT_EQ(onRoll->Count("collision-enter"), 0);
    EXPECT_GT(Pos(roll).x, 7.0f);
    // The ray covers x = 5 to 8. The roll is near 10 by then and the first wall stood at 2, so
    // only the second wall could be hit.
    EXPECT_FALSE(Physics2D::Raycast({5.0f, 0.0f}, {1.0f, 0.0f}, 3.0f));
    second->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Enabling takes effect at once: the same ray hits without a frame in between.
    EXPECT_TRUE(Physics2D::Raycast({5.0f, 0.0f}, {1.0f, 0.0f}, 3.0f));
}
