/*
 * Tests object templates from JSON text to live objects and back. ObjectTemplate::Parse checks the
 * text and refuses bad content with a ContentError, Instantiate builds objects from the result,
 * and TemplateDumper turns live objects into JSON that can be parsed again. Resources adds loading
 * by path, with a cache and a root folder that are shared state, so a test that moves the root has
 * to put it back. Most tests use one level text whose root component refers to objects below it.
 */
#include "support/engine/TestComponents.h"

#include "engine/content/ContentAssets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TemplateDumper.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/setup/EngineComponents.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using brimlo::test::TestLevel;
using brimlo::test::TestMover;
using brimlo::test::TestSpawner;
using ::testing::HasSubstr;

// A level-like template: the root's controller points at components and objects below it.
constexpr const char* kLevel = R"({
  "name": "Level",
  "components": [ { "type": "TestLevel", "fields": {
      "mover": "Characters/Thrower", "movers": ["Characters/Thrower", "Characters/Other"],
      "tip": "Tip", "marks": [".", "Tip", null], "anything": "Characters/Other", "mode": 2 } } ],
  "children": [
    { "name": "Characters", "children": [
        { "name": "Thrower", "tag": "Player", "layer": 3, "position": [1, 2, 0],
          "components": [ { "type": "TestMover", "fields": { "speed": 50, "direction": [0.6, 0.8], "bounces": 2,
                            "spins": true, "label": "paper", "tint": "#FF800080", "path": [[0, 0], [1, 1]] } } ] },
        { "name": "Other", "active": false,
          "components": [ { "type": "TestMover", "enabled": false } ] } ] },
    { "name": "Tip", "rotation": 45, "scale": [2, 3] } ]
})";

class TemplateTest : public brimlo::test::EngineFixture {
protected:
    // Component types and asset loaders have to be registered before the first parse, since Parse
    // checks type names, fields and asset paths against them.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterContentAssets();
        brimlo::test::RegisterTestComponents();
    }
    // Parses anew on each call. A test that needs two instances of one template keeps the result
    // and instantiates it twice.
    static std::shared_ptr<const ObjectTemplate> ParseLevel() { return ObjectTemplate::Parse(kLevel, "Level.json"); }
};

// Every case must fail inside Parse, before any object is built. Object paths join the names from
// the root, as in 'L/A/B', so a deep mistake can be found in the file.
TEST_F(TemplateTest, BadFilesFailWithOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<const char*> fragments;
    };
    // Values are not bent to fit: 1.5 is refused for an integer, and three numbers for a vector of
    // two. Unknown keys and fields are errors as well, so a misspelling such as "sped" does not
    // quietly leave the default in place. A reference needs exactly one match: the two children
    // named Twin make the path ambiguous, and Empty exists but lacks the TestMover that the field
    // asks for.
    const Case cases[] = {
        {"malformed JSON", R"({"name": "Level", "children": [ )", {"bad.json", "malformed JSON"}},
        {"not an object", R"([1, 2])", {"bad.json", "(root)", "expected an object"}},
        {"no name", R"({"tag": "x"})", {"bad.json", "'name'", "non-empty string"}},
        {"unknown component",
         R"({"name": "Level", "children": [{"name": "Wall", "components": [{"type": "Nope"}]}]})",
         {"bad.json", "object 'Level/Wall'", "unknown component type 'Nope'", "is registered"}},
        {"wrong field type",
         R"({"name": "L", "children": [{"name": "A", "children": [{"name": "B",
             "components": [{"type": "TestMover", "fields": {"speed": "fast"}}]}]}]})",
         {"bad.json", "object 'L/A/B'", "component 'TestMover'", "field 'speed'", "expected a number, got string"}},
        {"vector of wrong size",
         R"({"name": "L", "components": [{"type": "TestMover", "fields": {"direction": [1, 2, 3]}}]})",
         {"object 'L'", "field 'direction'", "array of 2 numbers"}},
        {"bad list item",
         R"({"name": "L", "components": [{"type": "TestMover", "fields": {"path": [[0, 0], [1]]}}]})",
         {"field 'path'", "item 1"}},
        {"integer expected",
         R"({"name": "L", "components": [{"type": "TestMover", "fields": {"bounces": 1.5}}]})",
         {"field 'bounces'", "expected an integer"}},
        {"bad colour",
         R"({"name": "L", "components": [{"type": "TestMover", "fields": {"tint": "#12"}}]})",
         {"field 'tint'", "colour"}},
        {"unknown field",
         R"({"name": "L", "components": [{"type": "TestMover", "fields": {"sped": 3}}]})",
         {"component 'TestMover'", "field 'sped'", "no such field"}},
        {"missing reference",
         R"({"name": "L", "components": [{"type": "TestLevel", "fields": {"tip": "Nowhere/Tip"}}]})",
         {"bad.json", "object 'L'", "component 'TestLevel'", "field 'tip'", "no object 'Nowhere/Tip'"}},
        {"reference without the component",
         R"({"name": "L", "components": [{"type": "TestLevel", "fields": {"mover": "Empty"}}],
             "children": [{"name": "Empty"}]})",
         {"field 'mover'", "has no such component", "TestMover"}},
        {"ambiguous reference",
         R"({"name": "L", "components": [{"type": "TestLevel", "fields": {"tip": "Twin"}}],
             "children": [{"name": "Twin"}, {"name": "Twin"}]})",
         {"field 'tip'", "ambiguous"}},
        {"missing asset",
         R"({"name": "L", "components": [{"type": "TestSpawner", "fields": {"bullet": "test/templates/Nope"}}]})",
         {"object 'L'", "component 'TestSpawner'", "field 'bullet'", "no such resource"}},
        {"asset outside the content folder",
         R"({"name": "L", "components": [{"type": "TestSpawner", "fields": {"bullet": "../../etc/passwd"}}]})",
         {"field 'bullet'", "not a relative path"}},
        {"bad layer", R"({"name": "L", "layer": 40})", {"object 'L'", "'layer'", "0 to 31"}},
        {"unknown object key", R"({"name": "L", "colour": 1})", {"object 'L'", "'colour'", "no such key"}},
        {"children not a list", R"({"name": "L", "children": {}})", {"object 'L'", "'children'", "expected an array"}},
    };
    for (const Case& c : cases) {
        try {
            ObjectTemplate::Parse(c.text, "bad.json");
            // A text that loads is reported under its name and the loop continues, so one run
            // shows every case that fails.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f)) << c.what;
        } catch (...) {
            // A different exception type counts as a failure of its own, so that an error of the
            // JSON library, for one, cannot escape in place of a ContentError.
            ADD_FAILURE() << c.what << ": not a ContentError";
        }
    }
}

// Follows the authored values into the live objects, and checks the defaults where the level text
// gives none.
TEST_F(TemplateTest, InstanceHasAuthoredObjectsAndFields) {
    GameObject* level = Instantiate(ParseLevel());
    ASSERT_NE(level, nullptr);
    Transform* thrower = level->transform().Find("Characters/Thrower");
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->gameObject().tag(), "Player");
    EXPECT_EQ(thrower->gameObject().layer(), 3);
    EXPECT_EQ(thrower->localPosition(), glm::vec3(1, 2, 0));
    auto* mover = thrower->gameObject().GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 50.0f);
    EXPECT_EQ(mover->direction, glm::vec2(0.6f, 0.8f));
    EXPECT_EQ(mover->bounces, 2);
    EXPECT_TRUE(mover->spins);
    EXPECT_EQ(mover->label, "paper");
    // The hex digits are red, green, blue, alpha. In #FF800080 the pairs are 255, 128, 0 and 128,
    // each divided by 255.
    EXPECT_EQ(mover->tint, (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(mover->path, (std::vector<glm::vec2>{{0, 0}, {1, 1}}));
    EXPECT_EQ(mover->speedSeenInAwake, 50.0f);  // fields are set before Awake

    Transform* other = level->transform().Find("Characters/Other");
    EXPECT_FALSE(other->gameObject().activeSelf());
    auto* disabled = other->gameObject().GetComponent<TestMover>();
    EXPECT_FALSE(disabled->enabled());
    // Other authors no fields for its TestMover, so this shows that Thrower's 50 did not spill
    // over into it.
    EXPECT_EQ(disabled->speed, 1.0f);  // not authored: the constructor's value
    Transform* tip = level->transform().Find("Tip");
    EXPECT_NEAR(tip->localAngle(), 45.0f, 1e-4f);
    // The level text gives two scale numbers; z is filled in as 1 and not 0, which would flatten
    // the object.
    EXPECT_EQ(tip->localScale(), glm::vec3(2, 3, 1));
}

// Two instances come from one shared template, so a reference stored as a pointer in the template
// would make both point at the same objects. Each instance must find its targets in its own tree.
TEST_F(TemplateTest, ReferencesResolveToTheInstancesOwnObjects) {
    auto level = ParseLevel();
    GameObject* a = Instantiate(level);
    GameObject* b = Instantiate(level);
    for (GameObject* go : {a, b}) {
        auto* controller = go->GetComponent<TestLevel>();
        ASSERT_NE(controller, nullptr);
        auto* thrower = go->transform().Find("Characters/Thrower")->gameObject().GetComponent<TestMover>();
        auto* other = go->transform().Find("Characters/Other")->gameObject().GetComponent<TestMover>();
        EXPECT_EQ(controller->mover.Get(), thrower);
        // References are already set when Awake runs, so a component may use them there.
        EXPECT_TRUE(controller->moverSetInAwake);
        ASSERT_EQ(controller->movers.size(), 2u);
        EXPECT_EQ(controller->movers[0].Get(), thrower);
        EXPECT_EQ(controller->movers[1].Get(), other);
        EXPECT_EQ(controller->tip.Get(), &go->transform().Find("Tip")->gameObject());
        ASSERT_EQ(controller->marks.size(), 3u);
        // The path "." means the object that carries the component, here the root of the instance.
        EXPECT_EQ(controller->marks[0].Get(), go);
        // A null in the list keeps its place as an empty reference, so the list still has three
        // entries.
        EXPECT_FALSE(controller->marks[2]);
        EXPECT_EQ(controller->anything.Get(), other);
        EXPECT_EQ(controller->mode, TestLevel::Mode::Auto);
    }
    EXPECT_NE(a->GetComponent<TestLevel>()->mover.Get(), b->GetComponent<TestLevel>()->mover.Get());
}

TEST_F(TemplateTest, InstantiateUnderAParentAtAWorldPose) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The parent is both moved and scaled, so local and world positions differ and a mix-up of the
    // two would show.
    holder->transform().SetLocalScale({2, 2, 1});
    auto level = ParseLevel();

    // The template's own pose is local to the parent.
    GameObject* local = Instantiate(level, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_EQ(local->transform().localPosition(), glm::vec3(0.0f));
    // Thrower's local (1, 2, 0) is doubled by the parent's scale and moved by 10 in x: (10 + 2, 4,
    // 0).
    EXPECT_EQ(local->transform().Find("Characters/Thrower")->position(), glm::vec3(12, 4, 0));

    // A given pose is a world pose.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // To stand at (3, 4, 0) in the world, the instance needs the local position (-3.5, 2, 0): the
    // parent's offset is taken away, then its scale divided out.
    GameObject* placed = Instantiate(level, {3, 4, 0}, quarter, &holder->transform());
    EXPECT_EQ(placed->transform().parent(), &holder->transform());
    EXPECT_NEAR(glm::distance(placed->transform().position(), glm::vec3(3, 4, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(placed->transform().angle(), 90.0f, 1e-4f);
    EXPECT_EQ(holder->transform().childCount(), 2u);
    EXPECT_TRUE(placed->activeInHierarchy());

    // Under an inactive parent nothing wakes until the parent is shown.
    holder->SetActive(false);
    GameObject* hidden = Instantiate(level, &holder->transform());
    auto* mover = hidden->transform().Find("Characters/Thrower")->gameObject().GetComponent<TestMover>();
    // -1 is what the field holds until Awake has run, so this shows that the mover has not woken
    // yet.
    EXPECT_EQ(mover->speedSeenInAwake, -1.0f);
    holder->SetActive(true);
    // Showing the parent wakes the instance, and Awake then finds the authored speed.
    EXPECT_EQ(mover->speedSeenInAwake, 50.0f);

    // A null template is an error and not a null result, so a forgotten asset shows up at the
    // call.
    EXPECT_THROW(Instantiate(std::shared_ptr<const ObjectTemplate>()), ContentError);
}

TEST_F(TemplateTest, ResourcesLoadCacheAndShare) {
    auto spawner = Resources::Load<ObjectTemplate>("test/templates/Spawner");
    ASSERT_NE(spawner, nullptr);
    // Equal pointers, so the second call got the cached object and not a second parse of the file.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("test/templates/Spawner"), spawner);
    EXPECT_EQ(Resources::PathOf(spawner.get()), "test/templates/Spawner");
    // Load answers a missing file with null, for callers that can do without it, while Require
    // throws. A path that leaves the content folder throws even from Load.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("test/templates/Missing"), nullptr);
    EXPECT_THROW(Resources::Require<ObjectTemplate>("test/templates/Missing"), ContentError);
    EXPECT_THROW(Resources::Load<ObjectTemplate>("../CMakeLists"), ContentError);

    // A template field is loaded with its template, and shared.
    GameObject* go = Instantiate(spawner);
    auto* s = go->GetComponent<TestSpawner>();
    ASSERT_NE(s->bullet, nullptr);
    // The spawner's field holds the same object that a direct load returns, so the bullet template
    // exists once however many templates name it.
    EXPECT_EQ(s->bullet, Resources::Load<ObjectTemplate>("test/templates/Bullet"));
    EXPECT_EQ(s->firePoint.Get(), &go->transform().Find("Arm/FirePoint")->gameObject());
    // This is the world position, with the root's and the arm's poses already applied. The bullet
    // is placed with it below.
    EXPECT_NEAR(glm::distance(s->firePoint->transform().position(), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject* bullet = Instantiate(s->bullet, s->firePoint->transform().position(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(bullet->tag(), "ToiletPaper");
    EXPECT_EQ(bullet->GetComponent<TestMover>()->speed, 50.0f);

    auto all = Resources::LoadAll<ObjectTemplate>("test/templates");
    // The folder holds exactly two templates. Adding a file to it means changing this count and
    // perhaps the positions checked below.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->root().name, "Bullet");
    // LoadAll goes through the same cache, so it hands back the spawner loaded at the start.
    EXPECT_EQ(all[1], spawner);
}

TEST_F(TemplateTest, TheContentFolderCanBeMoved) {
    const auto root = brimlo::test::TempPath("content");
    std::filesystem::create_directories(root / "Levels");
    // Number 2 is written before number 1, so the order expected from List below cannot simply be
    // the order of creation. The text file is there to be filtered out by its extension.
    std::ofstream(root / "Levels" / "LevelController2.json") << R"({"name": "Two"})";
    std::ofstream(root / "Levels" / "LevelController1.json") << R"({"name": "One"})";
    std::ofstream(root / "Levels" / "notes.txt") << "not content";
    // The root is shared by the whole process, so it is kept and put back before the test ends.
    const auto original = Resources::Root();
    Resources::SetRoot(root);
    auto one = Resources::Load<ObjectTemplate>("Levels/LevelController1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->root().name, "One");
    EXPECT_EQ(Resources::List("Levels", ".json"),
              (std::vector<std::string>{"Levels/LevelController1", "Levels/LevelController2"}));
    // Bullet lies under the original root only, so after the move the same path finds nothing.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("test/templates/Bullet"), nullptr);
    Resources::SetRoot(original);
    EXPECT_NE(Resources::Load<ObjectTemplate>("test/templates/Bullet"), nullptr);
    // Removed only after the root points back to the real content, so Resources is not left on a
    // deleted folder.
    std::filesystem::remove_all(root);
}

// For content loaded by path, the message has to name the file on disk as well as the object and
// field inside it.
TEST_F(TemplateTest, BadFilesOnDiskNameTheirFile) {
    try {
        Resources::Load<ObjectTemplate>("test/bad/Broken");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("content/test/bad/Broken.json"));
        EXPECT_THAT(e.what(), HasSubstr("object 'Broken/Arm'"));
        EXPECT_THAT(e.what(), HasSubstr("field 'speed'"));
    }
    try {
        // A template field is loaded together with its template, so one that names its own file
        // would load without end if the loop were not noticed.
        Resources::Load<ObjectTemplate>("test/bad/SelfSpawner");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("refers to itself"));
    }
    // A failed load is not cached as a success; it fails again the same way.
    EXPECT_THROW(Resources::Load<ObjectTemplate>("test/bad/Broken"), ContentError);
}

// Dumps an instance, parses the dump, instantiates that and dumps it again. Equal dumps mean that
// nothing the dumper writes is lost or changed on the way back.
TEST_F(TemplateTest, DumpReadsBackAsTheSameTemplate) {
    GameObject* level = Instantiate(ParseLevel());
    const nlohmann::json first = TemplateDumper::Dump(*level);
    auto again = ObjectTemplate::Parse(first.dump(), "dump.json");
    GameObject* copy = Instantiate(again);
    EXPECT_EQ(TemplateDumper::Dump(*copy), first);
    // Live pointers are written as paths from the dumped root. That lets the copy resolve them to
    // its own Thrower.
    EXPECT_EQ(first["components"][0]["fields"]["mover"], "Characters/Thrower");
    EXPECT_EQ(first["components"][0]["fields"]["marks"], nlohmann::json::parse(R"([".", "Tip", null])"));
    // The inactive state has to be written out, or Other would come back active.
    EXPECT_EQ(first["children"][0]["children"][1]["active"], false);
    auto* controller = copy->GetComponent<TestLevel>();
    EXPECT_EQ(controller->mover.Get(), copy->transform().Find("Characters/Thrower")->gameObject().GetComponent<TestMover>());

    // A reference that leaves the dumped tree is written as null.
    auto* thrower = &level->transform().Find("Characters/Thrower")->gameObject();
    const nlohmann::json part = TemplateDumper::Dump(*thrower);
    EXPECT_EQ(part["name"], "Thrower");
    auto* lone = GameObject::Create("Lone")->AddComponent<TestLevel>();
    // Thrower stands outside Lone's tree, so no path from Lone could reach it.
    lone->tip = thrower;
    EXPECT_TRUE(TemplateDumper::Dump(lone->gameObject())["components"][0]["fields"]["tip"].is_null());
}

}  // namespace

namespace {

// Covers each registered engine component type without naming any, so a newly registered type is
// tested with no change here.
TEST_F(TemplateTest, EveryEngineComponentTypeLoadsInstantiatesAndDumpsBack) {
    // Each type alone on a child: checking creates detached instances, instantiating real ones.
    engine::RegisterEngineComponents();
    nlohmann::json children = nlohmann::json::array();
    int n = 0;
    for (const std::string& name : ComponentRegistry::Names()) {
        // The fixture registers the test components in the same registry. They are told apart only
        // by their prefix, so an engine component whose name began with "Test" would be skipped.
        if (name.rfind("Test", 0) == 0) continue;
        // The three pairs of braces make an array with one object in it, [{"type": name}]. The
        // running number keeps sibling names apart.
        children.push_back({{"name", "Object" + std::to_string(n++)}, {"components", {{{"type", name}}}}});
    }
    // Guards against a test that passes because the registry was empty or nearly so.
    ASSERT_GE(n, 20);
    const nlohmann::json doc = {{"name", "All"}, {"children", children}};
    GameObject* all = Instantiate(ObjectTemplate::Parse(doc.dump(), "all.json"));
    // Lets the components run before the dump, so a type that writes to its own authored fields
    // while running may show up as a difference later.
    driver.Frames(3);
    const nlohmann::json dumped = TemplateDumper::Dump(*all);
    ASSERT_EQ(dumped["children"].size(), static_cast<std::size_t>(n));
    GameObject* again = Instantiate(ObjectTemplate::Parse(dumped.dump(), "all-dumped.json"));
    driver.Frames(2);
    // The first dump was taken after three frames and this one after two, so the dumped fields
    // must not depend on how long the objects have run.
    EXPECT_EQ(TemplateDumper::Dump(*again), dumped);
    Destroy(all);
    Destroy(again);
    // One more frame after destroying both trees, so that errors logged during the teardown are
    // counted too.
    driver.Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
