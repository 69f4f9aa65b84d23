// Events raised by code: persistent listeners set up without content, and code listeners.
#include "engine/core/ActionRegistry.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;

// The target of the registered actions: Add takes no argument and Set takes a float, which gives
// the registry two argument kinds to tell apart.
struct Counter : Component {
    int count = 0;
    float last = 0.0f;
    void Add() { ++count; }
    void Set(float value) { last = value; }
};

struct Raiser : Component {
    AuthoredEvent aimed{this, "aimed"};
};

class AuthoredEventTest : public brimlo::test::EngineFixture {
protected:
    // The base set-up has to be called by hand, since this override replaces it.
    void SetUp() override {
        EngineFixture::SetUp();
        ActionRegistry::Register<Counter>("Counter", "Add", &Counter::Add);
        ActionRegistry::Register<Counter>("Counter", "Set", &Counter::Set);
    }
};

TEST_F(AuthoredEventTest, ActionsAreFoundByFullNameWithTheirArgumentKind) {
    const Action* add = ActionRegistry::Find("Counter.Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->owner(), "Counter");
    EXPECT_EQ(add->method(), "Add");
    EXPECT_EQ(add->argument, ActionArgumentKind::None);
    EXPECT_EQ(ActionRegistry::Find("Counter.Set")->argument, ActionArgumentKind::Float);
    // This action is not among those registered in the set-up above; the test relies on it being
    // there already.
    EXPECT_EQ(ActionRegistry::Find("GameObject.SetActive")->argument, ActionArgumentKind::Bool);
    EXPECT_EQ(ActionRegistry::Find("Counter"), nullptr);
    EXPECT_THAT(ActionRegistry::MethodsOf("Counter"), ElementsAre("Add", "Set"));
    // A dot separates owner and method in the full name, so a method that contains one is refused,
    // and so is an empty owner.
    EXPECT_THROW(ActionRegistry::Register<Counter>("Counter", "A.B", &Counter::Add),
                 InvalidOperationError);
    EXPECT_THROW(ActionRegistry::Register<Counter>("", "Add", &Counter::Add),
                 InvalidOperationError);
}

TEST_F(AuthoredEventTest, PersistentListenersRunBeforeCodeListenersInOrder) {
    auto* raiser = GameObject::Create("Thrower")->AddComponent<Raiser>();
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    std::vector<std::string> heard;
    auto first = raiser->aimed.AddListener(
        [&] { heard.push_back("first " + std::to_string(counter->count)); });
    auto second = raiser->aimed.AddListener([&] { heard.push_back("second"); });
    // The persistent listeners are added after the code listeners on purpose. "first 1" below
    // proves that Add had already run when the first code listener read the count; in order of
    // adding it would say "first 0".
    raiser->aimed.AddPersistentListener({counter, ActionRegistry::Find("Counter.Add"), {}});
    raiser->aimed.AddPersistentListener({counter, ActionRegistry::Find("Counter.Set"), 0.5f});
    raiser->aimed.Invoke();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->last, 0.5f);
    EXPECT_THAT(heard, ElementsAre("first 1", "second"));
    // Four listeners were added, but only the two from code are counted.
    EXPECT_EQ(raiser->aimed.listenerCount(), 2u);
}

TEST_F(AuthoredEventTest, ListenersMayComeAndGoWhileTheEventIsRaised) {
    AuthoredEvent event;
    std::vector<std::string> heard;
    // Both subscriptions are declared outside the lambda because it assigns one and disposes the
    // other while it runs.
    Subscription late;
    Subscription self;
    self = event.AddListener([&] {
        heard.push_back("self");
        self.Dispose();  // ends itself while running
        // The lambda still uses its captures after ending its own subscription, so the event has
        // to keep the running callable alive until it returns.
        late = event.AddListener([&] { heard.push_back("late"); });
    });
    auto other = event.AddListener([&] { heard.push_back("other"); });
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("self", "other"));  // the late one waits for the next call
    heard.clear();
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("other", "late"));
    // "self" ran once and so added "late" once; what remains is "other" and "late".
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST_F(AuthoredEventTest, ASubscriptionMayOutliveItsEvent) {
    // Declared outside the block, so the event is destroyed at the closing brace while the
    // subscription lives on.
    Subscription kept;
    {
        auto event = std::make_unique<AuthoredEvent>();
        kept = event->AddListener([] {});
    }
    kept.Dispose();  // the event is gone: nothing to remove, nothing touched
    EXPECT_FALSE(kept.Active());

    // Tied to an object, the listener ends when that object goes.
    auto* raiser = GameObject::Create("Raiser")->AddComponent<Raiser>();
    GameObject* listener = GameObject::Create("Listener");
    int calls = 0;
    raiser->aimed.AddListener([&] { ++calls; }).AddTo(listener);
    raiser->aimed.Invoke();
    Destroy(listener);
    // A frame is driven between Destroy and the next Invoke, so the check covers the state after
    // that frame, not the moment right after Destroy.
    driver.Frame();
    raiser->aimed.Invoke();
    // The first Invoke counts; the second finds no listener.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(raiser->aimed.listenerCount(), 0u);
}

TEST_F(AuthoredEventTest, AGameObjectActionSetsItsTargetActive) {
    AuthoredEvent event;
    GameObject* hint = GameObject::Create("Hint");
    // The third value is the argument stored with the listener and handed to the action, since
    // Invoke itself is given none.
    event.AddPersistentListener({hint, ActionRegistry::Find("GameObject.SetActive"), false});
    event.Invoke();
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
