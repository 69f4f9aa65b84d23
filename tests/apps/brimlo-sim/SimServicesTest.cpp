/*
 * Drives the simulator with text commands and checks what the game's services leave behind:
 * analytics events and user properties, log lines, and parsed start options. Calls go straight
 * into the SDK wrappers or FirebaseService, and the result is read back through Ask as JSON. Tests
 * that change the options do so before their first Ask. Reading events or the log uses up what was
 * gathered, so each answer covers the time since the previous one.
 */
#include "support/apps/SimFixture.h"

#include "engine/platform/LocalRemoteConfig.h"
#include "game/core/Services.h"
#include "game/services/FirebaseService.h"
#include "sdk/analytics/AnalyticsService.h"

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class SimServices : public SimFixture {};

TEST_F(SimServices, EventsHandsOverWhatTheSdksReceivedSinceTheLastCall) {
    Ask("frames 1");
    sdk::AnalyticsService::LogEventRewardedVideoShow(0, "reward_skin");
    json answer = Ask("events");
    EXPECT_EQ(answer["ok"], true);
    // The whole array is compared, so a second event or a copy sent to another sink would fail
    // here. In this sink the level is the string "0"; the analytics event below carries the number
    // 3.
    EXPECT_EQ(answer["events"], json::parse(R"([{"sink": "attribution", "name": "rewarded_video_show",
                                                 "params": {"level": "0", "placement": "reward_skin"}}])"));
    EXPECT_EQ(answer["userProperties"], json::array());
    EXPECT_EQ(Ask("events")["events"], json::array());

    // Once the remote service is up, the event log and user properties reach analytics too.
    game::FirebaseService::Instance();
    Ask("wait 1.5");
    sdk::AnalyticsService::LogEventLevelWin(3);
    sdk::AnalyticsService::SetPropertiesLevelReach(4);
    answer = Ask("events");
    EXPECT_EQ(answer["events"], json::parse(R"([{"sink": "analytics", "name": "level_win", "params": {"level": 3}}])"));
    EXPECT_EQ(answer["userProperties"], json::parse(R"([{"name": "level_reach", "value": "4"}])"));
}

TEST_F(SimServices, RemoteAndOfflineOptions) {
    std::string error;
    EXPECT_FALSE(SimOptions::Parse({"--remote"}, error));
    EXPECT_NE(error.find("--remote"), std::string::npos);
    EXPECT_FALSE(SimOptions::Parse({"--remote", ""}, error));
    EXPECT_NE(error.find("--remote needs a file"), std::string::npos);
    auto parsed = SimOptions::Parse({"--offline", "--remote", "server.json"}, error);
    // Stops the test here on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->offline);
    EXPECT_EQ(parsed->remoteFile, std::filesystem::path("server.json"));
    EXPECT_NE(std::string(SimOptions::Usage()).find("--offline"), std::string::npos);
}

TEST_F(SimServices, OfflineTheRemoteServiceNeverConnects) {
    options.offline = true;
    Ask("frames 1");
    game::FirebaseService::Instance();
    Ask("wait 5");
    const json log = Ask("log");
    for (const auto& line : log["lines"]) EXPECT_EQ(line.get<std::string>().find("Firebase initialize"), std::string::npos);
    sdk::AnalyticsService::LogEventLevelStart(1);
    // Five seconds have passed, against the 1.5 the connected test allows, and the event is still
    // discarded rather than queued.
    EXPECT_EQ(Ask("events")["events"], json::array()) << "dropped before the connection";
}

TEST_F(SimServices, AMissingRemoteFileIsNamedAndTheDriverGoesOn) {
    options.remoteFile = folder / "missing.json";
    Ask("frames 1");
    game::FirebaseService::Instance();
    Ask("wait 1.5");
    auto* remote = dynamic_cast<engine::LocalRemoteConfig*>(game::Services::Current().remoteConfig.get());
    ASSERT_TRUE(remote);
    // Waits for the file read to end before running one more frame, so the log is not read too
    // early.
    remote->WaitForIdle();
    Ask("frames 1");
    bool named = false;
    const json log = Ask("log");
    for (const auto& line : log["lines"]) named |= line.get<std::string>().find("missing.json") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(Ask("state")["ok"], true);
}

TEST_F(SimServices, HelpListsEvents) {
    bool listed = false;
    const json help = Ask("help");
    for (const auto& c : help["commands"]) listed |= c["usage"] == "events";
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace brimlo::test
