// The analytics report fed by real play: ten levels played through the headless driver from the
// loading screen on, then the level funnel the report counts from the data folder's log.
#include "SimDriver.h"
#include "apps/brimlo-analytics/AnalyticsSummary.h"

#include "engine/core/Log.h"
#include "engine/standins/EventStore.h"
#include "engine/standins/EventStoreReader.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using json = nlohmann::json;

class AnalyticsFromPlay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        data = brimlo::test::TempPath("data");
        std::filesystem::remove_all(data);
        brimlo::SimOptions options;
        options.seed = 1;
        options.dataDir = data;
        sim = std::make_unique<brimlo::SimDriver>(options);
    }
    void TearDown() override {
        sim.reset();
        std::filesystem::remove_all(data);
    }

    json Ask(const std::string& line) {
        json j = json::parse(sim->Answer(line).value_or("{}"));
        if (!j.value("ok", false)) ADD_FAILURE() << line << " -> " << j.dump();
        return j;
    }
    // Ends whatever full-screen ad is on screen, as a player closing it would.
    void CloseAnyAd() {
        if (!Ask("state")["ad"].is_null()) Ask("ad close");
    }

    std::filesystem::path data;
    std::unique_ptr<brimlo::SimDriver> sim;
};

TEST_F(AnalyticsFromPlay, TenLevelsPlayedShowInTheReportsFunnel) {
    // Through the loading screen, so that the remote service connects and the event log delivers.
    Ask("frames 1");
    Ask("consent agree");
    Ask("wait 5.6");
    CloseAnyAd();
    Ask("wait 1");
    ASSERT_TRUE(Ask("fire app Play")["permitted"].get<bool>());
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    int won = 0;
    for (int level = 1; level <= 10; ++level) {
        ASSERT_EQ(Ask("state")["level"], std::to_string(level));
        Ask("throw 80");
        const bool win = Ask("until play=Won 20")["reached"].get<bool>();
        if (!win) {
            ASSERT_EQ(Ask("state")["play"], "Lost") << "level " << level;
        }
        won += win;
        Ask("wait 1.2");  // the end-of-level panel, and perhaps an interstitial over it
        CloseAnyAd();
        Ask(win ? "next" : "skip");
    }
    sim.reset();  // a clean exit commits the whole log

    std::string error;
    const auto contents = engine::EventStoreReader::Read(data / engine::EventStore::kFileName, error);
    ASSERT_TRUE(contents) << error;
    const report::AnalyticsSummary summary = report::AnalyticsSummary::From(*contents);
    ASSERT_EQ(summary.levels.size(), 11u) << "levels 1 to 10, and the start of level 11";
    int wins = 0;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(summary.levels.contains(level));
        const report::LevelCount& count = summary.levels.at(level);
        EXPECT_EQ(count.started, 1);
        EXPECT_EQ(count.won + count.lost, 1) << "one result for the one attempt";
        wins += static_cast<int>(count.won);
    }
    EXPECT_EQ(wins, won);
    EXPECT_GE(won, 1) << "80 degrees wins the first level";
    EXPECT_EQ(summary.levels.at(11).started, 1);
    EXPECT_EQ(summary.levels.at(11).won + summary.levels.at(11).lost, 0);
}

}  // namespace
