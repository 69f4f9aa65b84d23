// The level events of the analytics as play reports them: a start for every attempt that reaches
// Aiming, one win or one loss for it, each with the level number shown and the map's id.
#include "game/map/MapInventory.h"
#include "support/game/PlayFixture.h"
#include "support/sdk/FakeRemoteService.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace game {
namespace {

using Logged = std::tuple<std::string, std::int64_t, std::int64_t>;  // name, level, map id

class LevelEvents : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        services.remote.connected.SetValue(true);  // the event log delivers only while connected
    }

    // The level events sent so far, each with its level and map id.
    std::vector<Logged> Levels() const {
        std::vector<Logged> out;
        for (const auto& e : services.analytics.events) {
            if (e.name.rfind("level_", 0) != 0) continue;
            std::int64_t level = -1, map = -1;
            for (const auto& p : e.params) {
                if (p.name == "level") level = std::get<std::int64_t>(p.value);
                if (p.name == "map_id") map = std::get<std::int64_t>(p.value);
            }
            out.emplace_back(e.name, level, map);
        }
        return out;
    }
    std::int64_t Id(const char* map) { return MapNamed(map).Id(); }

    brimlo::test::ServiceScope services;
};

TEST_F(LevelEvents, EachAttemptStartsOnceAndEndsOnceWithItsLevelAndMap) {
    GamePlay* play = StartGameScene();
    Attempt(GamePlayTrigger::Win);
    EXPECT_THROW(play->Fire(GamePlayTrigger::Win), engine::InvalidOperationError);  // a second catch
    play->OnRetry();                                                                // same map again
    Attempt(GamePlayTrigger::Lose);
    driver.Seconds(1.5);  // the end-of-level message adds nothing
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();  // B
    play->Fire(GamePlayTrigger::Throw);
    play->OnRetry();  // a retry mid-flight: B again, no result for the flight
    Attempt(GamePlayTrigger::Win);
    play->OnNextLevel();  // C
    play->OnPreviousLevel();  // B, from Aiming: no result
    const std::vector<Logged> expected{
        {"level_start", 1, Id("A")}, {"level_win", 1, Id("A")},  {"level_start", 1, Id("A")},
        {"level_lose", 1, Id("A")},  {"level_start", 2, Id("B")}, {"level_start", 2, Id("B")},
        {"level_win", 2, Id("B")},   {"level_start", 3, Id("C")}, {"level_start", 2, Id("B")},
    };
    EXPECT_EQ(Levels(), expected);
}

TEST_F(LevelEvents, PastTheLastMapTheEventsCarryTheLevelNumberShown) {
    prefs().SetInt(MapInventory::ON_MAX_LEVEL_KEY, 1);
    manager->levelHigherThanMax = 3;
    StartGameScene();
    Attempt(GamePlayTrigger::Lose);
    const auto id = Playing().Id();
    EXPECT_EQ(Levels(), (std::vector<Logged>{{"level_start", 8, id}, {"level_lose", 8, id}})) << "5 ordered maps + 3";
}

TEST_F(LevelEvents, BeforeTheConnectionTheyAreDroppedAndPlayGoesOn) {
    services.remote.connected.SetValue(false);
    StartGameScene();
    Attempt(GamePlayTrigger::Win);
    EXPECT_TRUE(Levels().empty());
    EXPECT_EQ(State(), GamePlayState::Won);
}

}  // namespace
}  // namespace game
