/*
 * Exercises the event-logging back-ends, from single parameters up to the shared entry point.
 * LogParameter values are built, rendered as text and converted for analytics, and recording Probe
 * objects then show how a MultiLogServer walks its list. The UserLogServer tests go through one
 * log object and one type setting that outlive a single test, so a test that changes the type has
 * to put it back. Tests about sending hold a ServiceScope, whose connection flag decides whether
 * an event reaches the fake analytics list. The console back-end is checked through captured log
 * lines.
 */
#include "engine/core/Log.h"
#include "sdk/logger/FirebaseLogServer.h"
#include "sdk/logger/LogParameter.h"
#include "sdk/logger/MockLogServer.h"
#include "sdk/logger/MultiLogServer.h"
#include "sdk/logger/UserLogServer.h"
#include "support/sdk/FakeRemoteService.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsParameter;
using sdk::LogParameter;

TEST(LogParameter, ConstructorsSetTheTypeAndOnlyTheirValue) {
    LogParameter text("placement", "level_win");
    EXPECT_EQ(text.Type(), LogParameter::LogType::String);
    EXPECT_EQ(text.StringValue(), "level_win");
    // The slot that does not match the type keeps its default, 0 or an empty string, so reading
    // the wrong accessor gives a fixed result.
    EXPECT_EQ(text.LongValue(), 0);
    LogParameter whole("level", 7);
    EXPECT_EQ(whole.Type(), LogParameter::LogType::Long);
    EXPECT_EQ(whole.LongValue(), 7);
    EXPECT_EQ(whole.StringValue(), "");
    // 1 << 40 does not fit in 32 bits, so this pair fails if the constructor narrows the value to
    // int.
    LogParameter big("n", std::int64_t{1} << 40);
    EXPECT_EQ(big.LongValue(), std::int64_t{1} << 40);
    LogParameter real("value", 0.25);
    EXPECT_EQ(real.Type(), LogParameter::LogType::Double);
    EXPECT_EQ(real.DoubleValue(), 0.25);
}

TEST(LogParameter, TextFormAndAnalyticsParameter) {
    EXPECT_EQ(LogParameter("level", 7).ToString(), "level Long 7");
    EXPECT_EQ(LogParameter("placement", "skip_level").ToString(), "placement String skip_level");
    EXPECT_EQ(LogParameter("value", 0.5).ToString(), "value Double 0.5");
    // The int 7 has to come out as a 64-bit integer, the same form a Long parameter holds.
    EXPECT_EQ(LogParameter("level", 7).GetFirebaseParameter(), AnalyticsParameter("level", std::int64_t{7}));
    EXPECT_EQ(LogParameter("p", "x").GetFirebaseParameter(), AnalyticsParameter("p", std::string("x")));
    EXPECT_EQ(LogParameter("v", 1.5).GetFirebaseParameter(), AnalyticsParameter("v", 1.5));
}

// Records calls; can be told to throw.
class Probe final : public sdk::IUserLog {
public:
    // All probes of a test share the caller's vector, and the tag tells their entries apart.
    Probe(std::vector<std::string>& calls, std::string tag, bool throws = false)
        : calls_(calls), tag_(std::move(tag)), throws_(throws) {}
    void LogEvent(std::string_view key) override { Note("key " + std::string(key)); }
    void LogEvent(std::string_view name, std::span<const LogParameter> p) override {
        Note("params " + std::string(name) + " " + std::to_string(p.size()));
    }
    void LogEvent(std::string_view name, std::string_view pn, int v) override {
        Note("int " + std::string(name) + " " + std::string(pn) + " " + std::to_string(v));
    }
    void LogEvent(std::string_view name, std::string_view pn, std::string_view v) override {
        Note("text " + std::string(name) + " " + std::string(pn) + " " + std::string(v));
    }
    // Records the name only, so the tests using it show that this overload was reached, not which
    // pairs arrived.
    void LogEvent(std::string_view name, std::string_view, std::string_view, std::string_view,
                  std::string_view) override {
        Note("two " + std::string(name));
    }
    void LogScene(std::string_view scene) override { Note("scene " + std::string(scene)); }

private:
    // The entry is stored before the throw, so a failing call still shows in the list.
    void Note(const std::string& what) {
        calls_.push_back(tag_ + ": " + what);
        if (throws_) throw std::runtime_error("back-end down");
    }
    // A reference, so calls to several probes land in one list and their relative order can be
    // compared. The vector must outlive the probes, which is why tests declare it first.
    std::vector<std::string>& calls_;
    std::string tag_;
    bool throws_;
};

TEST(MultiLogServer, FansEveryOperationOutInListOrder) {
    std::vector<std::string> calls;
    sdk::MultiLogServer::ServerList list;
    list.push_back(std::make_unique<Probe>(calls, "a"));
    // Declared after the list, so it is destroyed before the probes it forwards to.
    sdk::MultiLogServer multi(list);
    // Added after construction: the list is shared, not copied.
    list.push_back(std::make_unique<Probe>(calls, "b"));
    // The array converts to a span and selects the parameter-list overload; its single element
    // gives the 1 in "params e 1".
    const std::array params{LogParameter("level", 3)};
    multi.LogEvent("k");
    multi.LogEvent("e", params);
    multi.LogEvent("e", "level", 3);
    multi.LogEvent("e", "placement", "x");
    multi.LogEvent("e", "p1", "v1", "p2", "v2");
    multi.LogScene("Lobby");
    // Each call visits both probes before the next call starts, so entries come in a, b pairs. The
    // b entries also prove that the late addition is reached.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "a: key k", "b: key k", "a: params e 1", "b: params e 1", "a: int e level 3",
                         "b: int e level 3", "a: text e placement x", "b: text e placement x", "a: two e",
                         "b: two e", "a: scene Lobby", "b: scene Lobby"}));
}

TEST(MultiLogServer, AThrowingBackEndStopsTheWalkAndReachesTheCaller) {
    std::vector<std::string> calls;
    sdk::MultiLogServer::ServerList list;
    list.push_back(std::make_unique<Probe>(calls, "a", /*throws=*/true));
    list.push_back(std::make_unique<Probe>(calls, "b"));
    sdk::MultiLogServer multi(list);
    EXPECT_THROW(multi.LogEvent("k"), std::runtime_error);
    // Only the first probe appears: the exception leaves the walk before b is called, and nothing
    // is caught on the way.
    EXPECT_EQ(calls, std::vector<std::string>{"a: key k"});
}

TEST(UserLogServer, FactoryAddsTheConsoleBackEndFirst) {
    using T = sdk::UserLogServer::ServerType;
    // The two numbers serve both as flags and as counts. Debug | Firebase expects 1 + 1 = 2
    // entries, console at the front and Firebase at the back; with a single type, front and back
    // are the same element.
    for (auto [type, console, firebase] : {std::tuple{T::Firebase, 0, 1}, std::tuple{T::Debug, 1, 0},
                                           std::tuple{T::Debug | T::Firebase, 1, 1}}) {
        // The factory fills this list, which has to outlive the server returned with it, so it is
        // declared first.
        sdk::MultiLogServer::ServerList list;
        auto server = sdk::UserLogServer::ServerFactory(type, list);
        ASSERT_TRUE(server);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(console + firebase));
        if (console) {
            EXPECT_TRUE(dynamic_cast<sdk::MockLogServer*>(list.front().get()));
        }
        if (firebase) {
            EXPECT_TRUE(dynamic_cast<sdk::FirebaseLogServer*>(list.back().get()));
        }
    }
}

TEST(UserLogServer, IsBuiltOnceAndKeptWithTheConfiguredBackEnd) {
    sdk::IUserLog& first = sdk::UserLogServer::LogServer();
    EXPECT_EQ(&first, &sdk::UserLogServer::LogServer());
    // Relies on the type still being Firebase here, which is why the change further down is undone
    // before the test ends.
    EXPECT_EQ(sdk::UserLogServer::serverType(), sdk::UserLogServer::ServerType::Firebase);
    // Too late to matter: the back-end exists.
    sdk::UserLogServer::SetServerType(sdk::UserLogServer::ServerType::Debug);
    EXPECT_EQ(&first, &sdk::UserLogServer::LogServer());
    // The setting is static and would otherwise carry over into later tests in the same process.
    sdk::UserLogServer::SetServerType(sdk::UserLogServer::ServerType::Firebase);
    EXPECT_TRUE(dynamic_cast<sdk::MultiLogServer*>(&first));
}

TEST(UserLogServer, EventsBeforeTheConnectionAreDroppedAndAfterItSent) {
    brimlo::test::ServiceScope services;
    // The shared log may have been built by an earlier test, so the expectations below also need
    // it to reach the services of the current scope.
    sdk::IUserLog& log = sdk::UserLogServer::LogServer();
    log.LogEvent("level_start", "level", 1);
    const std::array params{LogParameter("level", 2), LogParameter("placement", "level_win")};
    log.LogEvent("interstitial_show", params);
    EXPECT_TRUE(services.analytics.events.empty());

    services.remote.connected.SetValue(true);
    log.LogEvent("level_start", "level", 3);
    log.LogEvent("interstitial_show", params);
    // Two events from four calls: those logged before the connection are not queued and sent
    // later.
    ASSERT_EQ(services.analytics.events.size(), 2u);
    EXPECT_EQ(services.analytics.events[0].name, "level_start");
    // Logged through the int overload, yet it arrives as a 64-bit integer, like a Long parameter.
    EXPECT_EQ(services.analytics.events[0].params, std::vector{AnalyticsParameter("level", std::int64_t{3})});
    EXPECT_EQ(services.analytics.events[1].params,
              (std::vector{AnalyticsParameter("level", std::int64_t{2}),
                           AnalyticsParameter("placement", std::string("level_win"))}));
}

TEST(FirebaseLogServer, EachOperationSendsItsParametersWhileConnected) {
    brimlo::test::ServiceScope services;
    services.remote.connected.SetValue(true);
    sdk::FirebaseLogServer server;
    server.LogEvent("plain");
    server.LogEvent("text", "placement", "shop");
    server.LogEvent("two", "a", "1", "b", "2");
    server.LogScene("Lobby");
    // Four calls but three events: LogScene adds nothing to the analytics list.
    ASSERT_EQ(services.analytics.events.size(), 3u);
    EXPECT_TRUE(services.analytics.events[0].params.empty());
    EXPECT_EQ(services.analytics.events[1].params, std::vector{AnalyticsParameter("placement", std::string("shop"))});
    EXPECT_EQ(services.analytics.events[2].params,
              (std::vector{AnalyticsParameter("a", std::string("1")), AnalyticsParameter("b", std::string("2"))}));

    // The same server object goes quiet, so the connection has to be looked at on each call and
    // not just at construction.
    services.remote.connected.SetValue(false);
    server.LogEvent("dropped");
    EXPECT_EQ(services.analytics.events.size(), 3u);
}

TEST(MockLogServer, OneColouredLinePerCall) {
    // Has to exist before the first call, since the comparison below expects all eight lines.
    engine::LogCapture log;
    sdk::MockLogServer mock;
    const std::array params{LogParameter("level", 4), LogParameter("placement", "skip_level")};
    mock.LogEvent("key");
    mock.LogEvent("rewarded_video_show", params);
    mock.LogEvent("level_win", "level", 5);
    mock.LogEvent("level_win", "placement", "x");
    mock.LogEvent("e", "p1", "v1", "p2", "v2");
    mock.LogScene("_Game");
    mock.LogSelectContent("skin", "id", "7");
    mock.LogSelectContent("skin");
    std::vector<std::string> lines;
    // Keeps the text alone, so the severity of a line plays no part in the comparison.
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // In the parameter-list form each parameter ends with a newline, including the last, so the
    // closing tag stands on its own line. The other forms stay on one line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "<color=#00FFA3>Mock log: key</color>",
                         "<color=#00FFA3>Mock log: rewarded_video_show\nlevel Long 4\nplacement String skip_level\n"
                         "</color>",
                         "<color=#00FFA3>Mock log: level_win param: level 5</color>",
                         "<color=#00FFA3>Mock log: level_win param: placement x</color>",
                         "<color=#00FFA3>Mock log: e param: (p1-v1) , (p2-v2)</color>",
                         "<color=#00FFA3>Mock log: Scene _Game</color>",
                         "<color=#00FFA3>Mock log: Select content skin - id - 7</color>",
                         "<color=#00FFA3>Mock log: Select content skin</color>",
                     }));
}

}  // namespace
