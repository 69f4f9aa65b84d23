#include "engine/reactive/EventBroker.h"
#include "engine/reactive/ObservableValue.h"
#include "support/EngineFixture.h"

#include <vector>

namespace {

using brimlo::test::EngineFixture;

TEST(ObservableValue, NotifiesOnChangeOnlyUnlessForced) {
    engine::ObservableValue<int> v(1);
    std::vector<int> seen;
    auto sub = v.Subscribe([&](int x) { seen.push_back(x); });
    v.SetValue(1);
    v.SetValue(2);
    v.SetValue(2);
    v.SetValueAndForceNotify(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    sub.Dispose();
    v.SetValue(3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ObservableValue, NewSubscriberGetsTheCurrentValueAtOnce) {
    engine::ObservableValue<std::string> v("Init");
    v.SetValue("Lobby");
    std::string got;
    auto sub = v.Subscribe([&](const std::string& s) { got = s; });
    EXPECT_EQ(got, "Lobby");
}

TEST(ObservableValue, SubscribingAndDisposingWhileNotifyingIsSafe) {
    engine::ObservableValue<int> v(0);
    std::vector<engine::Subscription> late;
    std::vector<int> a, b;
    engine::Subscription first;
    first = v.Subscribe([&](int x) {
        a.push_back(x);
        if (x == 1) {
            first.Dispose();  // unsubscribes itself mid-notify
            late.push_back(v.Subscribe([&](int y) { b.push_back(y); }));
        }
    });
    v.SetValue(1);
    v.SetValue(2);
    EXPECT_EQ(a, (std::vector<int>{0, 1}));
    EXPECT_EQ(b, (std::vector<int>{1, 2}));  // current value at subscription, then the change
}

TEST(Observable, WhereSelectTake) {
    engine::Subject<int> s;
    std::vector<int> got;
    auto sub = engine::Observable<int>::From(s)
                   .Where([](int x) { return x % 2 == 0; })
                   .Select([](int x) { return x * 10; })
                   .Take(2)
                   .Subscribe([&](int x) { got.push_back(x); });
    for (int i = 1; i <= 8; ++i) s.OnNext(i);
    EXPECT_EQ(got, (std::vector<int>{20, 40}));
    EXPECT_EQ(s.SubscriberCount(), 0u);  // Take ended the upstream subscription
}

struct PingEvent {
    int value;
};

class Reactive : public EngineFixture {};

TEST_F(Reactive, SubscriptionTiedToAnObjectEndsWhenItIsDestroyed) {
    auto* go = engine::GameObject::Create("Listener");
    int received = 0;
    engine::EventBroker::Receive<PingEvent>().Subscribe([&](const PingEvent& e) { received += e.value; }).AddTo(go);
    engine::EventBroker::Publish(PingEvent{2});
    EXPECT_EQ(received, 2);
    engine::Destroy(go);
    engine::EventBroker::Publish(PingEvent{5});  // destroyed: ends at once, not at frame end
    EXPECT_EQ(received, 2);
    EXPECT_EQ(engine::EventBroker::SubscriberCount<PingEvent>(), 0u);
}

TEST(Subscription, OutlivingItsSourceIsSafe) {
    engine::Subscription sub;
    {
        engine::ObservableValue<int> v(1);
        sub = v.Subscribe([](int) {});
    }
    sub.Dispose();
    SUCCEED();
}

}  // namespace
