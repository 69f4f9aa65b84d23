/*
 * Records the order in which the engine calls component callbacks, and checks object lookup,
 * transforms and loop systems along the way. A probe component writes each callback into an event
 * list that the fixture lends it through a global pointer; tests drive frames by hand, clear the
 * list between steps and compare it whole. Frame lengths are chosen against the 0.02 s fixed step,
 * so a test decides whether FixedUpdate shows up. The last tests do the same for systems added to
 * the player loop, whose handles own their registration.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using engine::GameObject;

// Points at the running test's list and is null outside a test; the probe then records nothing.
std::vector<std::string>* gEvents = nullptr;

// Writes "id:callback" for each lifecycle callback, so one list shows the order across several
// objects. The two hooks let a test act from inside Start or Update.
class Probe : public engine::Component {
public:
    explicit Probe(std::string id = "p") : id_(std::move(id)) {}
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    int updates = 0;

protected:
    void Rec(const char* what) {
        if (gEvents) gEvents->push_back(id_ + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override {
        Rec("Start");
        if (onStart) onStart();
    }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        // Counting and recording come before the hook, so a hook that throws or destroys the
        // object still leaves its update in both.
        ++updates;
        Rec("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }

private:
    std::string id_;
};

class Lifecycle : public EngineFixture {
protected:
    std::vector<std::string> events;
    void SetUp() override {
        EngineFixture::SetUp();
        gEvents = &events;
    }
    void TearDown() override {
        // Cleared before the base teardown, so callbacks fired from there are not recorded and no
        // pointer to this fixture's list outlives it.
        gEvents = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(Lifecycle, AwakeAndEnableAtAddStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    events.clear();
    driver.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Probe>("s");
    // Gets the spawner's own Start out of the way, so the next frame holds only its regular
    // callbacks.
    driver.Frame(0.001);
    events.clear();
    spawner->onUpdate = [&] {
        spawner->onUpdate = nullptr;
        GameObject::Create("Child")->AddComponent<Probe>("c");
    };
    driver.Frame(0.01);  // no fixed step
    // The child wakes inside the spawner's Update, but gets neither Start, Update nor LateUpdate
    // in that frame. The clock stands at 0.011 s, short of the 0.02 s step, so no FixedUpdate is
    // listed.
    EXPECT_EQ(events, (std::vector<std::string>{"s:Update", "c:Awake", "c:OnEnable", "s:LateUpdate"}));
    events.clear();
    driver.Frame(0.001);
    // The child's pending Start runs ahead of everyone's Update, not just ahead of its own. Within
    // a phase the older spawner comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"c:Start", "s:Update", "c:Update", "s:LateUpdate", "c:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("Off");
    go->SetActive(false);
    // Adding a component to an inactive object only attaches it: Awake and OnEnable both wait for
    // the activation below, and the frame in between skips it.
    auto* p = go->AddComponent<Probe>("o");
    driver.Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(p->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
    driver.Frame(0.001);
    EXPECT_EQ(p->updates, 1);
    go->SetActive(false);
    EXPECT_EQ(events.back(), "o:OnDisable");
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Probe>("c");
    events.clear();
    parent->SetActive(false);
    // The child keeps its own flag; only the combined state, which includes its ancestors, turns
    // false. That is why reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"c:OnDisable"}));
    // Lookup by name passes over objects that are inactive through a parent as well.
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("Parent/Child"), child);
}

TEST_F(Lifecycle, DestroyIsDeferredButHandlesReadAbsentAtOnce) {
    auto* go = GameObject::Create("Doomed");
    auto* child = GameObject::Create("Kid");
    child->transform().SetParent(&go->transform());
    auto* p = go->AddComponent<Probe>("d");
    engine::Ref<GameObject> handle = go;
    engine::Ref<Probe> probe = p;
    engine::Ref<GameObject> kid = child;
    // Runs Start first, so the list checked below holds only the destroying frame.
    driver.Frame();
    events.clear();
    p->onUpdate = [&] {
        // Destroy is called from the object's own Update. The handles to the object, its component
        // and its child turn false at once, yet the component itself must stay alive until this
        // callback has returned, which is why teardown waits for the end of the frame.
        engine::Destroy(go);
        EXPECT_FALSE(handle);
        EXPECT_FALSE(probe);
        EXPECT_FALSE(kid);
        EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    };
    driver.Frame(0.001);
    // The rest of the frame does not run the destroyed component; teardown happens at its end.
    EXPECT_EQ(events, (std::vector<std::string>{"d:Update", "d:OnDisable", "d:OnDestroy"}));
    EXPECT_FALSE(handle);
    // Zero live objects means the child was torn down together with its parent.
    EXPECT_EQ(engine::ObjectRegistry::Get().LiveCount(), 0u);
    // A new object may reuse the slot; the old handle still reads absent.
    auto* fresh = GameObject::Create("Fresh");
    EXPECT_TRUE(engine::Ref<GameObject>(fresh));
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, DelayedDestroyTakesTheObjectAtTheEndOfTheFrameWhenTheDelayIsOver) {
    auto* go = GameObject::Create("Fading");
    auto* p = go->AddComponent<Probe>("f");
    engine::Ref<GameObject> handle = go;
    driver.Frame(0.1);
    // Taken after the first frame, since the delay counts from the moment of the Destroy call.
    const double start = engine::Runtime::Get().time.time;
    engine::Destroy(go, 0.25f);
    EXPECT_TRUE(handle);  // not at once, unlike Destroy without a delay
    driver.Frame(0.1);
    driver.Frame(0.1);
    EXPECT_TRUE(handle);
    // One update before the Destroy call and two after it: 0.2 s of the 0.25 s have passed, so the
    // object still behaves as usual.
    EXPECT_EQ(p->updates, 3);
    bool presentDuringTheLastFrame = false;
    p->onUpdate = [&] { presentDuringTheLastFrame = static_cast<bool>(handle); };
    events.clear();
    driver.Frame(0.1);  // the delay runs out in this frame: it still updates, then goes at its end
    EXPECT_GE(engine::Runtime::Get().time.time - start, 0.25);
    EXPECT_TRUE(presentDuringTheLastFrame);
    EXPECT_FALSE(handle);
    // A 0.1 s frame holds several fixed steps; dropping them keeps the comparison independent of
    // how many.
    std::erase(events, "f:FixedUpdate");
    EXPECT_EQ(events, (std::vector<std::string>{"f:Update", "f:LateUpdate", "f:OnDisable", "f:OnDestroy"}));
    EXPECT_EQ(engine::ObjectRegistry::Get().LiveCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyOfAnObjectAlreadyGoneDoesNothingMore) {
    auto* go = GameObject::Create("Twice");
    go->AddComponent<Probe>("t");
    // The delayed request is still waiting when the immediate one takes the object in the 0.05 s
    // frame. The second frame brings the clock to 0.15 s, past the delay, and must not tear the
    // object down again.
    engine::Destroy(go, 0.1f);
    engine::Destroy(go);
    driver.Frame(0.05);
    driver.Frame(0.1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "t:OnDestroy"), 1);
}

TEST_F(Lifecycle, GetComponentInParentLooksAtTheObjectThenUpItsAncestors) {
    auto* root = GameObject::Create("Root");
    auto* middle = GameObject::Create("Middle");
    auto* leaf = GameObject::Create("Leaf");
    middle->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&middle->transform());
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), nullptr);

    // Probes are added from the root towards the leaf, so each new one is nearer to the leaf than
    // the last and has to replace it as the answer.
    auto* onRoot = root->AddComponent<Probe>("root");
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onRoot);
    auto* onMiddle = middle->AddComponent<Probe>("middle");
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onMiddle);  // the nearest one
    auto* onLeaf = leaf->AddComponent<Probe>("leaf");
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onLeaf);  // the object itself comes first
    EXPECT_EQ(root->GetComponentInParent<Probe>(), onRoot);  // never down the tree

    // No frame runs between these calls and the lookup, so the search itself has to pass over
    // components whose teardown is still pending.
    engine::Destroy(onLeaf);  // a destroyed component is absent at once
    engine::Destroy(onMiddle);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onRoot);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    auto* a = GameObject::Create("Thrower")->AddComponent<Probe>("a");
    auto* b = GameObject::Create("Other")->AddComponent<Probe>("b");
    driver.Frame();
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    events.clear();
    driver.Frame(0.001);
    // One update came from the first frame and one from the frame in which the other probe threw.
    EXPECT_EQ(b->updates, 2);
    // The log must name the callback, the exception's text and the object, so that a failure can
    // be traced to its source.
    EXPECT_TRUE(log.Contains("Update of", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Thrower'", engine::LogLevel::Error));
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    auto* p = GameObject::Create("F")->AddComponent<Probe>("f");
    (void)p;
    driver.Frame(0.05);  // two fixed steps of 0.02, 0.01 carried over
    auto fixedCount = std::count(events.begin(), events.end(), "f:FixedUpdate");
    EXPECT_EQ(fixedCount, 2);
    events.clear();
    driver.Frame(0.01);  // the carried 0.01 completes a third step
    EXPECT_EQ(std::count(events.begin(), events.end(), "f:FixedUpdate"), 1);
    events.clear();
    engine::Time::SetTimeScale(0.0f);
    driver.Frame(0.1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "f:FixedUpdate"), 0);
    // Real time adds up all three frames, 0.05 + 0.01 + 0.1, while game time stops at 0.06 once
    // the scale is zero. Fixed steps follow game time, hence none in the last frame.
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.16, 1e-9);
    EXPECT_NEAR(engine::Time::time(), 0.06, 1e-9);
}

TEST_F(Lifecycle, FindByNameTagPathAndType) {
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&root->transform());
    auto* button = GameObject::Create("Button");
    button->transform().SetParent(&panel->transform());
    button->SetTag("Receiver");
    button->AddComponent<Probe>("b");
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    // A bare name matches at any depth, whereas a path is followed from a root object, with or
    // without a leading slash.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Receiver"), button);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), button->GetComponent<Probe>());
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    // Searching from a transform takes a path relative to it, so the root's own name is left out.
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    panel->SetActive(false);
    // The button is inactive only through its panel, and that is enough to hide its component from
    // the search unless inactive objects are asked for.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_THROW(button->SetLayer(32), std::out_of_range);
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPose) {
    auto* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetAngle(90);
    auto* child = GameObject::Create("C");
    child->transform().SetPosition({10, 1, 0});
    // Attaching keeps the world pose and works out a new local one. The child lies (0, 1) from the
    // parent; turned back by the parent's 90 degrees, that becomes (1, 0).
    child->transform().SetParent(&parent->transform());
    auto p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    auto local = child->transform().localPosition();
    EXPECT_NEAR(local.x, 1, 1e-5);  // parent's x axis points up
    EXPECT_NEAR(local.y, 0, 1e-5);
    parent->transform().SetPosition({0, 0, 0});
    // Now the local pose stays and the world pose follows: local (1, 0) turned by 90 degrees from
    // the origin gives (0, 1). The world angle remains 0 because moving the parent does not turn
    // it.
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
    EXPECT_NEAR(child->transform().angle(), 0.0f, 1e-4);
}

}  // namespace

namespace {

TEST_F(Lifecycle, SystemsAddedOrRemovedFromInsideATickKeepTheWalkSound) {
    // Declared ahead of the handles, so it is destroyed after them and no system is left holding a
    // reference to a dead list.
    std::vector<std::string> ran;
    engine::SystemHandle removable;
    engine::SystemHandle added;
    removable = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 5, [&] { ran.push_back("removable"); });
    engine::SystemHandle adder = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 1, [&] {
        ran.push_back("adder");
        // A handle that was never assigned is not joined, so this branch runs in the first frame
        // only; otherwise every frame would replace the added system.
        if (!added.joined()) {
            added = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 0, [&] { ran.push_back("added"); });
            removable.Remove();
        }
    });
    driver.Frame();
    // Both changes happen while the Render phase is being walked. The removed system, due later in
    // the same phase, no longer runs, and the added one waits for the next frame even though its
    // order of 0 puts it before the adder.
    EXPECT_EQ(ran, (std::vector<std::string>{"adder"}));
    ran.clear();
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "adder"}));
}

TEST_F(Lifecycle, ASystemHandleRemovesItsSystemOnceWhenItEnds) {
    std::vector<std::string> ran;
    // The name is copied into the system because this parameter is gone by the time the loop calls
    // it; the list is shared by reference.
    auto tick = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    engine::SystemHandle kept = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 0, tick("kept"));
    {
        engine::SystemHandle scoped = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 1, tick("scoped"));
        driver.Frame();
    }
    driver.Frame();
    // The first frame runs both systems. The scoped handle's end then removes its system, so the
    // second frame adds only "kept".
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "scoped", "kept"}));

    // Moved: the system goes with the last owner, once; the moved-from handle removes nothing.
    ran.clear();
    engine::SystemHandle first = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 2, tick("moved"));
    engine::SystemHandle second = std::move(first);
    EXPECT_FALSE(first.joined());
    first.Remove();
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "moved"}));
    ran.clear();
    // Assigning over a joined handle first removes the system it owned, so "moved" must not run
    // again. The repeated Remove below has nothing left to take out.
    second = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 3, tick("replacement"));  // the old one leaves
    second.Remove();
    second.Remove();
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

TEST_F(Lifecycle, ASystemHandleThatOutlivesAResetRemovesItsOwnSystemOnly) {
    std::vector<std::string> ran;
    // This handle stays joined across the reset. The later system has the same phase and order, so
    // removing the old one has to go by identity and not by position.
    engine::SystemHandle old = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 0, [&] { ran.push_back("old"); });
    engine::Runtime::Reset();
    engine::SystemHandle fresh = engine::PlayerLoop::AddSystem(engine::LoopPhase::Render, 0, [&] { ran.push_back("fresh"); });
    driver.Frame();
    // Systems of equal order run in the order they were added.
    EXPECT_EQ(ran, (std::vector<std::string>{"old", "fresh"}));  // a reset keeps the loop's systems
    ran.clear();
    old.Remove();
    engine::Runtime::Reset();
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"fresh"}));
}

}  // namespace
