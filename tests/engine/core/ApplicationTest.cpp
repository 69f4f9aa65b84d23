/*
 * Drives the application's pause, focus and low-memory notices and checks who hears them, in what
 * order, and what happens when a receiver throws. Listener components and observer lambdas write
 * into one shared vector of strings, so a single comparison proves the order across both kinds of
 * receiver. Most tests call the Send functions directly; one goes in through the input channel
 * instead and must end in the same notices.
 */
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using engine::Application;
using engine::GameObject;
using engine::LogLevel;

// A component that writes each notice it gets as "name:what". The heard pointer must be set before
// the first notice, because Hear uses it without a null check; the fixture's Listener helper does
// that right after adding the component.
class NoticeListener : public engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    std::string name;
    bool throws = false;

protected:
    void OnApplicationPause(bool paused) override { Hear(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Hear(focused ? "focus" : "blur"); }

private:
    void Hear(const char* what) {
        // The entry is written before the throw, so a failing listener still shows up in the list
        // and its place in the order can be checked.
        heard->push_back(name + ":" + what);
        if (throws) throw std::runtime_error("listener failed");
    }
};

class ApplicationNotices : public EngineFixture {
protected:
    // Components made here borrow the fixture's vector and do not own it. Each gets its own object
    // with the same name, which is what the error log is later searched for.
    NoticeListener* Listener(const std::string& name) {
        auto* l = GameObject::Create(name)->AddComponent<NoticeListener>();
        l->heard = &heard;
        l->name = name;
        return l;
    }
    std::vector<std::string> heard;
};

TEST_F(ApplicationNotices, PauseAndFocusReachActiveComponentsThenObservers) {
    Listener("a");
    // The inactive object and the disabled component stand between "a" and "b", so the test also
    // shows that skipping them does not cut the delivery short.
    Listener("off")->gameObject().SetActive(false);
    Listener("disabled")->SetEnabled(false);
    Listener("b");
    auto pause = Application::PauseChanged().Subscribe([&](bool p) { heard.push_back(p ? "observer:pause" : "observer:resume"); });
    auto focus = Application::FocusChanged().Subscribe([&](bool f) { heard.push_back(f ? "observer:focus" : "observer:blur"); });

    Application::SendPause(true);
    EXPECT_TRUE(Application::isPaused());
    Application::SendFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Application::SendFocus(true);
    Application::SendPause(false);
    EXPECT_FALSE(Application::isPaused());
    // Four notices with three entries each: "a", "b", then the observer. Nothing from "off" or
    // "disabled" may appear, and components come in the order they were created.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:pause", "b:pause", "observer:pause", "a:blur", "b:blur", "observer:blur",
                                               "a:focus", "b:focus", "observer:focus", "a:resume", "b:resume",
                                               "observer:resume"}));
}

// The window feeds its pause and focus through the input channel: the listener (a recorder) hears
// each one first, and the application's notices follow at once, before any frame runs.
TEST_F(ApplicationNotices, FedPauseAndFocusReachTheListenerThenTheNoticesAtOnce) {
    Listener("a");
    auto pause = Application::PauseChanged().Subscribe([&](bool p) { heard.push_back(p ? "observer:pause" : "observer:resume"); });
    // The recorder below captures nothing, so the vector travels to it through this context,
    // passed as a plain pointer and cast back inside.
    struct Heard {
        std::vector<std::string>* heard;
    } context{&heard};
    engine::Input::SetFedListener(
        [](const engine::Input::Fed& fed, void* c) {
            using K = engine::Input::Fed::Kind;
            const std::string what = fed.kind == K::Pause ? "pause" : fed.kind == K::Focus ? "focus" : "other";
            static_cast<Heard*>(c)->heard->push_back("fed:" + what + (fed.on ? "=1" : "=0"));
        },
        &context);
    engine::Input::FeedFocus(false);
    // State is checked straight after each feed, with no frame driven in between, so a notice held
    // back until the next frame would fail here.
    EXPECT_FALSE(Application::isFocused());
    engine::Input::FeedPause(true);
    EXPECT_TRUE(Application::isPaused());
    engine::Input::FeedPause(false);
    engine::Input::FeedFocus(true);
    // The context is a local of this test, so the listener is taken off before the test ends;
    // otherwise a later feed would reach a dead pointer.
    engine::Input::SetFedListener(nullptr, nullptr);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    // Only pause has an observer here, so a focus change gives two entries (fed, component) and a
    // pause change three (fed, component, observer), ten in all.
    EXPECT_EQ(heard, (std::vector<std::string>{"fed:focus=0", "a:blur", "fed:pause=1", "a:pause", "observer:pause",
                                               "fed:pause=0", "a:resume", "observer:resume", "fed:focus=1", "a:focus"}));
}

TEST_F(ApplicationNotices, LowMemoryReachesObserversWithTheCountSoFar) {
    std::vector<int> counts;
    auto sub = Application::LowMemory().Subscribe([&](int n) { counts.push_back(n); });
    Application::SendLowMemory();
    Application::SendLowMemory();
    // The third send comes after the subscription has ended, so the list stays at 1, 2. Expecting
    // 1 first also means the count must start from zero for this test.
    sub.Dispose();
    Application::SendLowMemory();
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

// Notices arrive from the platform's event loop: nothing thrown there may end the process.
TEST_F(ApplicationNotices, AThrowingReceiverIsReportedAndTheOthersStillHearTheNotice) {
    Listener("first")->throws = true;
    Listener("second");
    std::vector<std::string> observed;
    // The throwing observer is subscribed before the good one, so the good one is reached only if
    // the exception is caught for each receiver and not around the whole delivery.
    auto bad = Application::PauseChanged().Subscribe([](bool) { throw std::runtime_error("observer failed"); });
    auto good = Application::PauseChanged().Subscribe([&](bool) { observed.push_back("pause"); });
    auto badFocus = Application::FocusChanged().Subscribe([](bool) { throw std::runtime_error("focus observer failed"); });
    auto badMemory = Application::LowMemory().Subscribe([](int) { throw std::runtime_error("memory observer failed"); });
    auto goodMemory = Application::LowMemory().Subscribe([&](int) { observed.push_back("low memory"); });

    Application::SendPause(true);
    Application::SendFocus(false);
    Application::SendLowMemory();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:pause", "second:pause", "first:blur", "second:blur"}));
    EXPECT_EQ(observed, (std::vector<std::string>{"pause", "low memory"}));
    EXPECT_TRUE(log.Contains("OnApplicationPause of", LogLevel::Error));
    EXPECT_TRUE(log.Contains("OnApplicationFocus of", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'first'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Application.PauseChanged: observer failed", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Application.FocusChanged: focus observer failed", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Application.LowMemory: memory observer failed", LogLevel::Error));
    // Five failures: the listener "first" throws on pause and on focus, and one observer throws on
    // each of pause, focus and low memory. A receiver reported twice, or a failure swallowed,
    // changes the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

}  // namespace
