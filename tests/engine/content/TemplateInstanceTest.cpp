/*
 * Tests templates that contain instances of other templates, called props here. Parsing a level
 * pulls each prop in, applies what the instance overrides, and resolves the references;
 * Instantiate then builds live objects that the tests look up by path. A good level covers naming,
 * nesting, overrides and references across the prop's boundary, and a table of bad ones checks
 * that the error names the file and the place.
 */
#include "support/engine/TestComponents.h"

#include "engine/content/ContentAssets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using brimlo::test::TestLevel;
using brimlo::test::TestMover;
using brimlo::test::TestSpawner;
using ::testing::HasSubstr;

class TemplateInstance : public brimlo::test::EngineFixture {
protected:
    // Parsing loads the props as content assets and looks up their component types by name, so
    // both registrations come before any test body.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterContentAssets();
        brimlo::test::RegisterTestComponents();
    }
};

// Two instances of the spawner prop (whose own reference is "Arm/FirePoint"), one nested deeper.
constexpr const char* kLevel = R"({
  "name": "Level",
  "components": [ { "type": "TestLevel", "fields": { "tip": "Props/Right/Arm/FirePoint", "mover": "Mover" } } ],
  "children": [
    { "template": "test/templates/Spawner" },
    { "name": "Props", "children": [
        { "name": "Right", "template": "test/templates/Spawner", "position": [5, 0], "tag": "Prop", "active": false,
          "fields": { "TestSpawner": { "bullet": null } },
          "children": [ { "name": "Extra" }, { "name": "Arm", "rotation": 30, "children": [ { "name": "FirePoint", "position": [0, 2] } ] } ] } ] },
    { "name": "Mover", "template": "test/templates/Bullet", "components": [ { "type": "TestLevel" } ] },
    { "name": "Prop", "template": "test/props/Prop", "fields": { "Inner:TestMover": { "speed": 9 } } } ]
})";

TEST_F(TemplateInstance, CopiesThePropWithItsOwnReferencesAndTheInstancesOverrides) {
    // The parse already merges the props into the level. The objects looked up below come from
    // that merged template.
    auto level = ObjectTemplate::Parse(kLevel, "Level.json");
    GameObject* go = Instantiate(level);
    Transform& root = go->transform();

    Transform* left = root.Find("Spawner");
    ASSERT_NE(left, nullptr) << "an instance without a name keeps the prop's";
    // The instance gives no position, so this one comes from the prop.
    EXPECT_EQ(left->localPosition(), glm::vec3(1, 2, 0));
    auto* leftSpawner = left->gameObject().GetComponent<TestSpawner>();
    // Spawner appears twice in the level, so the reference is compared by address: a path or a
    // name would look the same in both instances.
    EXPECT_EQ(leftSpawner->firePoint.Get(), &root.Find("Spawner/Arm/FirePoint")->gameObject());
    EXPECT_NE(leftSpawner->bullet, nullptr);

    Transform* right = root.Find("Props/Right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(right->gameObject().tag(), "Prop");
    // Find reaches Right and the objects below it although it is inactive.
    EXPECT_FALSE(right->gameObject().activeSelf());
    auto* rightSpawner = right->gameObject().GetComponent<TestSpawner>();
    EXPECT_EQ(rightSpawner->firePoint.Get(), &root.Find("Props/Right/Arm/FirePoint")->gameObject())
        << "the prop's reference points into this instance, not the first one";
    EXPECT_EQ(rightSpawner->bullet, nullptr) << "overridden";
    EXPECT_NE(root.Find("Props/Right/Extra"), nullptr);
    EXPECT_NEAR(root.Find("Props/Right/Arm")->localAngle(), 30.0f, 1e-4f) << "a child named like the prop's changes it";
    EXPECT_EQ(root.Find("Props/Right/Arm/FirePoint")->localPosition(), glm::vec3(0, 2, 0));
    // The level lists Arm and FirePoint again under Right. Children are matched by name at each
    // level, so these entries edit the prop's objects, while Extra matches nothing and is added.
    EXPECT_EQ(root.Find("Props/Right/Arm")->childCount(), 1u) << "not a second FirePoint";
    EXPECT_EQ(root.Find("Spawner/Arm/FirePoint")->localPosition(), glm::vec3(0, 1, 0)) << "the other instance keeps its own";

    // A reference of the level may reach inside an instance, because paths are resolved on the
    // tree with the props already in it.
    EXPECT_EQ(go->GetComponent<TestLevel>()->tip.Get(), &root.Find("Props/Right/Arm/FirePoint")->gameObject());
    auto* mover = root.Find("Mover")->gameObject().GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(mover->speed, 50.0f) << "the prop's own field";
    EXPECT_EQ(go->GetComponent<TestLevel>()->mover.Get(), mover);
    EXPECT_NE(root.Find("Mover")->gameObject().GetComponent<TestLevel>(), nullptr) << "components are added";
    // In the key "Inner:TestMover" the part before the colon is the object's path inside the prop
    // and the part after it the component. A key with no colon, like "TestSpawner", means the
    // prop's own root.
    auto* inner = root.Find("Prop/Inner")->gameObject().GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(inner->speed, 9.0f) << "a field below the prop's root, overridden by path";
    EXPECT_EQ(inner->label, "inner") << "the rest as the prop has it";
    EXPECT_EQ(root.Find("Prop")->gameObject().GetComponent<TestSpawner>()->firePoint.Get(), &inner->gameObject());
    // The level text spells out nine objects; the rest come from the props. Adding a child to one
    // of those prop files changes this number.
    EXPECT_EQ(level->objectCount(), 13u);
}

// An override has to hit something: a component or an object that the prop lacks is an error and
// not a silent no-op. The last case is a template that contains itself, which would otherwise
// expand without end.
TEST_F(TemplateInstance, BadInstancesNameTheirPlace) {
    const struct {
        const char* text;
        std::vector<const char*> fragments;
    } cases[] = {
        {R"({"name": "L", "children": [ {"template": "test/templates/Nowhere"} ]})", {"L.json", "'template'", "Nowhere"}},
        {R"({"name": "L", "children": [ {"name": "A", "template": 3} ]})", {"L.json", "'template'", "resource path"}},
        {R"({"name": "L", "children": [ {"name": "A", "template": "test/templates/Spawner",
             "fields": {"TestMover": {}} } ]})",
         {"L.json", "object 'L/A'", "'fields'", "no component 'TestMover'"}},
        {R"({"name": "L", "children": [ {"name": "A", "template": "test/templates/Spawner",
             "fields": {"Arm/Hand:TestMover": {}} } ]})",
         {"L.json", "'fields'", "no object 'Arm/Hand'"}},
        {R"({"name": "L", "children": [ {"name": "A", "template": "test/templates/Spawner",
             "fields": {"TestSpawner": {"firePoint": "Arm/Nowhere"}} } ]})",
         {"L.json", "L/A", "firePoint"}},
        {R"({"name": "L", "children": [ {"name": "A", "fields": {}} ]})", {"L.json", "only a template instance"}},
        {R"({"name": "L", "children": [ {"template": "test/bad/SelfInstance"} ]})", {"L.json", "SelfInstance", "refers to itself"}},
    };
    for (const auto& c : cases) {
        // Adds the JSON text to any failure below, since the cases carry no name.
        SCOPED_TRACE(c.text);
        try {
            ObjectTemplate::Parse(c.text, "L.json");
            // Reached only if the bad text loads; the loop then goes on to the next case.
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& e) {
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f));
        }
    }
}

}  // namespace
