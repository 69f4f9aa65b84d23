/*
 * Pins down how observable values, subjects, streams and the event broker deliver values, and when
 * a subscription ends. The tests push values through a source, gather what the handlers receive in
 * locals captured by reference, and compare that with the expected result. Tests that destroy a
 * game object or read the log run on the engine fixture. An exception thrown by a handler is
 * expected to end up in that log rather than in the code that sent the value.
 */
#include "engine/reactive/EventBroker.h"
#include "engine/reactive/ObservableValue.h"
#include "support/EngineFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;

TEST(ObservableValue, NotifiesOnChangeOnlyUnlessForced) {
    engine::ObservableValue<int> v(1);
    std::vector<int> seen;
    // Subscribing delivers the current value, so seen starts as {1}. SetValue(1) and the second
    // SetValue(2) change nothing and add nothing, while the forced call adds the second 2.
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
    // Declared before the lambda so that the handler can dispose it through a reference. The
    // handler first runs with 0 inside Subscribe, before the result is assigned here, which is why
    // it waits for x == 1.
    engine::Subscription first;
    first = v.Subscribe([&](int x) {
        a.push_back(x);
        if (x == 1) {
            first.Dispose();  // unsubscribes itself mid-notify
            // The new handler gets 1 from Subscribe itself and must not get it again from the
            // notification still in progress, or b would be {1, 1, 2}.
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
    // Take counts what the filter lets through: 2 and 4 become 20 and 40, the stream ends at input
    // 4, and inputs 5 to 8 find no subscriber.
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
    // The Subscription isn't kept in a variable; AddTo ties its end to go. If it survived Destroy,
    // the second event would raise received from 2 to 7.
    engine::EventBroker::Receive<PingEvent>().Subscribe([&](const PingEvent& e) { received += e.value; }).AddTo(go);
    engine::EventBroker::Publish(PingEvent{2});
    EXPECT_EQ(received, 2);
    engine::Destroy(go);
    engine::EventBroker::Publish(PingEvent{5});  // destroyed: ends at once, not at frame end
    EXPECT_EQ(received, 2);
    EXPECT_EQ(engine::EventBroker::SubscriberCount<PingEvent>(), 0u);
}

TEST(Subscription, OutlivingItsSourceIsSafeAndTheSourceFreesTheHandler) {
    // Declared outside the block so that it outlives v, which is destroyed at the closing brace.
    engine::Subscription sub;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    {
        engine::ObservableValue<int> v(1);
        sub = v.Subscribe([captured](int x) { *captured = x; });
        // Leaves the handler's copy as the only owner, so watch now tells whether the handler
        // itself still exists.
        captured.reset();
        EXPECT_FALSE(watch.expired());  // held by the value's subscriber list
    }
    EXPECT_TRUE(watch.expired());  // the source went and took the handler with it
    // The handle doesn't turn inactive when its source goes; only the Dispose below changes that.
    EXPECT_TRUE(sub.Active());
    sub.Dispose();  // disposing after the source is gone does nothing, and nothing breaks
    EXPECT_FALSE(sub.Active());
}

// A subscriber that throws is reported by the name of what it subscribed to, the others still
// get the value, and it stays subscribed.
TEST_F(Reactive, AThrowingSubscriberIsReportedAndTheOthersStillGetTheValue) {
    std::vector<int> before, after;
    auto throwing = [](int x) {
        if (x > 1) throw std::runtime_error("handler failed on " + std::to_string(x));
    };

    engine::Subject<int> named("LevelEvents");
    auto s1 = named.Subscribe([&](int x) { before.push_back(x); });
    // Sits between two recording handlers, so after would miss values if the exception stopped the
    // delivery.
    auto s2 = named.Subscribe(throwing);
    auto s3 = named.Subscribe([&](int x) { after.push_back(x); });
    named.OnNext(2);
    named.OnNext(3);
    EXPECT_EQ(before, (std::vector<int>{2, 3}));
    EXPECT_EQ(after, (std::vector<int>{2, 3}));
    EXPECT_TRUE(log.Contains("subscriber 2 of LevelEvents: handler failed on 2", engine::LogLevel::Error));
    // An error for 3 as well shows that failing on 2 didn't unsubscribe the handler.
    EXPECT_TRUE(log.Contains("handler failed on 3", engine::LogLevel::Error));

    // Without a name, the report falls back on the type of the source.
    engine::Subject<int> unnamed;
    auto u = unnamed.Subscribe(throwing);
    unnamed.OnNext(4);
    EXPECT_TRUE(log.Contains("of Subject<int>: handler failed on 4", engine::LogLevel::Error));

    // Through a stream: the filter runs inside the subject's delivery.
    auto w = engine::Observable<int>::From(named).Where([](int x) { return x % 2 == 0; }).Subscribe(throwing);
    named.OnNext(6);
    EXPECT_TRUE(log.Contains("of LevelEvents: handler failed on 6", engine::LogLevel::Error));
    EXPECT_EQ(after.back(), 6);
}

TEST_F(Reactive, AThrowingSubscriberOfAValueIsReportedAtOnceAndOnEveryChange) {
    engine::ObservableValue<int> balance(5, "Wallet.Coins");
    std::vector<int> seen;
    // Throws on the 5 delivered during Subscribe, yet the call still returns and the handler stays
    // registered, as the later error for 7 shows.
    auto bad = balance.Subscribe([](int x) { throw std::runtime_error("bad view " + std::to_string(x)); });
    EXPECT_TRUE(log.Contains("a new subscriber of Wallet.Coins: bad view 5", engine::LogLevel::Error));
    auto good = balance.Subscribe([&](int x) { seen.push_back(x); });
    balance.SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 7}));
    EXPECT_TRUE(log.Contains("of Wallet.Coins: bad view 7", engine::LogLevel::Error));

    engine::ObservableValue<int> plain(0);
    // The initial 0 passes quietly, so this handler throws only on the 1 set below.
    auto p = plain.AsObservable().Subscribe([](int x) {
        if (x) throw std::runtime_error("plain failed");
    });
    plain.SetValue(1);
    EXPECT_TRUE(log.Contains("of ObservableValue<int>: plain failed", engine::LogLevel::Error));
    // The three are bad view 5, bad view 7 and plain failed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(Reactive, AThrowingBrokerSubscriberIsReportedByRecordType) {
    int received = 0;
    auto bad = engine::EventBroker::Receive<PingEvent>().Subscribe([](const PingEvent&) { throw std::runtime_error("no panel"); });
    auto good = engine::EventBroker::Receive<PingEvent>().Subscribe([&](const PingEvent& e) { received += e.value; });
    engine::EventBroker::Publish(PingEvent{3});
    EXPECT_EQ(received, 3);
    // PingEvent is in an unnamed namespace, which compilers spell differently in type names, so
    // only the text around that part is checked.
    EXPECT_TRUE(log.Contains("of EventBroker<", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("PingEvent>: no panel", engine::LogLevel::Error));
}

}  // namespace
