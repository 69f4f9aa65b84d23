/*
 * Drives the level state machine through its triggers and checks what follows from each step: the
 * map loaded, the points paid, the messages, ad requests, sounds and visuals. A level goes from
 * InitMap to Aiming, a throw makes it Running, and a win or loss ends it until a retry or a step
 * to another map loads a level again. Stored progress and the played map carry over between the
 * steps of a test, so the order of calls matters. Map settings are changed before the load that
 * reads them.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Tilemap.h"
#include "support/game/PlayFixture.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/visuals/SwitchTheme.h"
#include "game/map/MapInventory.h"
#include "game/reward/ProgressRewardInventory.h"

namespace game {
namespace {

using test::PlayFixture;
using game::GamePlay;
using game::GamePlayState;
using game::GamePlayTrigger;

class Play : public PlayFixture {};

TEST_F(Play, TheSceneStartsAimingAtTheFirstMapWithOneLoadMessage) {
    GamePlay* play = StartGameScene();
    EXPECT_EQ(State(), GamePlayState::Aiming);
    EXPECT_EQ(Previous(), GamePlayState::InitMap);
    EXPECT_EQ(levelTexts, std::vector<std::string>{"1"});
    EXPECT_TRUE(joystick->activeSelf());
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(play->currentMap()->name(), "Plain");
    EXPECT_NE(play->currentMap()->GetComponent<game::SwitchTheme>(), nullptr) << "every level is re-tiled for its theme";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Play, TheCameraBackgroundFollowsTheTheme) {
    // The colours are compared exactly, so a changed literal must still round to the same float.
    // They are bytes over 255: Football is 100, 208, 88 and Dog is 247, 242, 132.
    const struct {
        MapThemeEnum theme;
        engine::Color color;
    } cases[] = {{MapThemeEnum::Toilet, {1, 1, 1, 1}},
                 {MapThemeEnum::Football, {0.3921569f, 0.8156863f, 0.345098f, 1}},
                 {MapThemeEnum::Captain, {1, 1, 1, 1}},
                 {MapThemeEnum::Dog, {0.9686275f, 0.9490197f, 0.5176471f, 1}}};
    // Maps A to D come first in the order, so giving each its theme before the start lets the loop
    // meet the rows one after the other.
    MapNamed("A").Theme = cases[0].theme;
    MapNamed("B").Theme = cases[1].theme;
    MapNamed("C").Theme = cases[2].theme;
    MapNamed("D").Theme = cases[3].theme;
    GamePlay* play = StartGameScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.theme)));
        EXPECT_EQ(Playing().Theme, c.theme);
        EXPECT_EQ(camera->backgroundColor, c.color);
        // The skip only marks the map as passed and the retry then loads the next one. Both are
        // needed to move on one map.
        play->Fire(GamePlayTrigger::SkipLevel);
        play->OnRetry();
    }
}

TEST_F(Play, AWinPaysAtOnceAndTheEndMessageFollowsOneSecondLater) {
    GamePlay* play = StartGameScene();
    driver.Frames(3);
    // Taken just before the win, so the time of the message can be measured from it. The points
    // and the stored map id are checked before any more time passes.
    const double wonAt = engine::Time::time();
    Attempt(GamePlayTrigger::Win);
    EXPECT_EQ(State(), GamePlayState::Won);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FLOAT_EQ(WinPoints(), 1.0f);
    EXPECT_EQ(prefs().GetInt(MapInventory::LAST_WON_MAP_ID_KEY), Playing().Id());
    EXPECT_EQ(play->MapInventory()->LastWonMapId, Playing().Id());
    driver.Seconds(0.9);
    EXPECT_TRUE(panelEvents.empty()) << "not before the delay";
    // Together with the 0.9 seconds above this makes 1.1, just past the delay. The tolerance below
    // allows the message to come up to one frame of 1/60 second off.
    driver.Seconds(0.2);
    ASSERT_EQ(panelEvents.size(), 1u);
    EXPECT_EQ(panelEvents[0].first, "Won");
    EXPECT_NEAR(panelEvents[0].second - wonAt, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(Play, WinPointsArePaidOncePerMapUntilAnotherMapWasWon) {
    GamePlay* play = StartGameScene();
    Attempt(GamePlayTrigger::Win);
    // A retry after a win loads the same map again. Its id is still the last one won, so the
    // second win adds nothing.
    play->OnRetry();
    Attempt(GamePlayTrigger::Win);
    EXPECT_FLOAT_EQ(WinPoints(), 1.0f) << "the same map twice in a row pays once";
    play->OnNextLevel();  // B
    Attempt(GamePlayTrigger::Win);
    // Winning B has replaced the stored id, so A counts as a different map again. The balance goes
    // 1, 1, 2, 3 over the wins A, A, B, A.
    play->OnPreviousLevel();  // A again
    EXPECT_EQ(Playing().Name(), "A");
    Attempt(GamePlayTrigger::Win);
    EXPECT_FLOAT_EQ(WinPoints(), 3.0f) << "A, B, A pays three times";
}

TEST_F(Play, ALossPaysNothingAndOpensTheFailureMessage) {
    StartGameScene();
    Attempt(GamePlayTrigger::Lose);
    EXPECT_EQ(State(), GamePlayState::Lost);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FLOAT_EQ(WinPoints(), 0.0f);
    // The key is absent altogether after a loss, so a later win on this map would still pay.
    EXPECT_FALSE(prefs().HasKey(MapInventory::LAST_WON_MAP_ID_KEY));
    driver.Seconds(1.1);
    ASSERT_EQ(panelEvents.size(), 1u);
    EXPECT_EQ(panelEvents[0].first, "Lost");
}

TEST_F(Play, InterstitialsAreAskedForFromTheSecondMapAndAfterALossOnlyWhenAllowed) {
    // Map 1 asks for nothing either way. From map 2 a win asks even with showWhenLose off, and a
    // loss asks only with it on.
    const struct {
        int order;
        GamePlayTrigger end;
        bool showWhenLose;
        std::vector<std::pair<int, std::string>> expected;
    } cases[] = {
        {1, GamePlayTrigger::Win, true, {}},
        {1, GamePlayTrigger::Lose, true, {}},
        {2, GamePlayTrigger::Win, false, {{2, "level_win"}}},
        {2, GamePlayTrigger::Lose, false, {}},
        {2, GamePlayTrigger::Lose, true, {{2, "level_lose"}}},
    };
    GamePlay* play = StartGameScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "order " << c.order << (c.end == GamePlayTrigger::Win ? " win" : " loss"));
        // Walks forward only, so the rows must be sorted by order. A row with the same order as
        // the last finds the map already loaded, because the retry at the end of each row keeps
        // it.
        while (Playing().order < c.order) {
            play->Fire(GamePlayTrigger::SkipLevel);
            play->OnRetry();
        }
        // Cleared after the walk, so that only requests made by this row's ending are compared.
        ads.requests.clear();
        ads.showWhenLose = c.showWhenLose;
        Attempt(c.end);
        driver.Seconds(0.5);
        EXPECT_TRUE(ads.requests.empty()) << "the request follows the end message";
        // 0.5 + 0.6 seconds passes the one-second delay of the end message, after which the
        // request is made.
        driver.Seconds(0.6);
        EXPECT_EQ(ads.requests, c.expected);
        play->OnRetry();
    }
}

TEST_F(Play, NoInterstitialIsAskedForWithoutAnAdManager) {
    // An empty provider stands for a game without ads. The end message must still come and nothing
    // may be logged as an error.
    sdk::InterstitialRequesters::SetProvider({});
    GamePlay* play = StartGameScene();
    // Moves to the second map, since the first would not ask for an ad in any case and the test
    // would show nothing.
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    Attempt(GamePlayTrigger::Win);
    driver.Seconds(1.2);
    EXPECT_EQ(panelEvents.size(), 1u);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(Play, TriggersOutsideTheTableAreRejectedAndChangeNothing) {
    GamePlay* play = StartGameScene();
    // Each row fires its setUp triggers from Aiming, then tries one that the reached state does
    // not accept. An empty setUp tests Aiming itself.
    const struct {
        std::vector<GamePlayTrigger> setUp;
        GamePlayTrigger rejected;
        GamePlayState state;
    } cases[] = {
        {{}, GamePlayTrigger::Win, GamePlayState::Aiming},
        {{}, GamePlayTrigger::NextLevel, GamePlayState::Aiming},
        {{GamePlayTrigger::Throw}, GamePlayTrigger::Throw, GamePlayState::Running},
        {{GamePlayTrigger::Throw, GamePlayTrigger::Win}, GamePlayTrigger::Win, GamePlayState::Won},
        {{GamePlayTrigger::Throw, GamePlayTrigger::Win}, GamePlayTrigger::SkipLevel, GamePlayState::Won},
        {{GamePlayTrigger::Throw, GamePlayTrigger::Lose}, GamePlayTrigger::NextLevel, GamePlayState::Lost},
        {{GamePlayTrigger::Throw, GamePlayTrigger::Lose}, GamePlayTrigger::Lose, GamePlayState::Lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rejecting " << EnumName(c.rejected) << " in " << EnumName(c.state));
        for (GamePlayTrigger t : c.setUp) play->Fire(t);
        // Kept from before the refused trigger, so a transition that went out and came back to the
        // same state would be noticed by the changed previous state.
        const GamePlayState previous = Previous();
        EXPECT_FALSE(play->CanFire(c.rejected));
        // CanFire and Fire have to agree: the question answers no and the attempt throws.
        EXPECT_THROW(play->Fire(c.rejected), engine::InvalidOperationError);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Previous(), previous);
        // A retry is accepted in each of the states reached here, which brings the next row back
        // to Aiming.
        play->OnRetry();
        ASSERT_EQ(State(), GamePlayState::Aiming);
    }
}

TEST_F(Play, RetryFromEveryStateReloadsTheSameMapThroughInitMap) {
    GamePlay* play = StartGameScene();
    std::vector<GamePlayState> seen;
    // One subscription watches all four rounds, and the list is emptied right before each retry.
    // Values from subscribing and from the setUp triggers therefore do not mix with those of the
    // reload.
    auto watch = play->CurrentState.Subscribe([&](GamePlayState s) { seen.push_back(s); });
    for (auto setUp : {std::vector<GamePlayTrigger>{}, {GamePlayTrigger::Throw},
                       {GamePlayTrigger::Throw, GamePlayTrigger::Win}, {GamePlayTrigger::Throw, GamePlayTrigger::Lose}}) {
        for (GamePlayTrigger t : setUp) play->Fire(t);
        // The old level's pointer is kept to ask whether it was destroyed and to tell it from the
        // new level, which carries the same map.
        engine::GameObject* before = play->currentMap();
        seen.clear();
        play->OnRetry();
        EXPECT_EQ(seen, (std::vector<GamePlayState>{GamePlayState::InitMap, GamePlayState::Aiming}));
        EXPECT_EQ(Previous(), GamePlayState::InitMap);
        EXPECT_TRUE(before->IsDestroyed()) << "the old level object goes";
        EXPECT_NE(play->currentMap(), before);
        EXPECT_EQ(Playing().Name(), "A");
    }
    // One text from the start of the scene and one from each of the four retries.
    EXPECT_EQ(levelTexts.size(), 5u);
}

TEST_F(Play, NextPreviousAndSkipWalkTheOrder) {
    GamePlay* play = StartGameScene();
    // The order runs 1, 2 by the win and next, 3 by the skip and retry, 2 by the step back, 2
    // again by a plain retry, and 3 by the last skip and retry. What a retry loads thus depends on
    // the step taken before it.
    Attempt(GamePlayTrigger::Win);
    play->OnNextLevel();
    EXPECT_EQ(Playing().order, 2);
    play->Fire(GamePlayTrigger::Throw);
    play->Fire(GamePlayTrigger::SkipLevel);  // skipping mid-flight
    EXPECT_EQ(State(), GamePlayState::Running) << "a skip stays where it is until the retry";
    play->OnRetry();
    EXPECT_EQ(Playing().order, 3);
    play->OnPreviousLevel();
    EXPECT_EQ(Playing().order, 2);
    play->OnRetry();
    EXPECT_EQ(Playing().order, 2) << "after a step back a retry keeps the lower map";
    Attempt(GamePlayTrigger::Lose);
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    EXPECT_EQ(Playing().order, 3) << "a skip turns the direction forward again";
    EXPECT_EQ(levelTexts.back(), "3");
}

TEST_F(Play, NextLevelOutsideAWinEndsNothingAndReloadsNothing) {
    GamePlay* play = StartGameScene();
    Attempt(GamePlayTrigger::Lose);
    // Next is accepted only after a win. The refused call must leave no trace, which the retry
    // shows by loading map 1 again and not map 2.
    EXPECT_THROW(play->OnNextLevel(), engine::InvalidOperationError);
    EXPECT_EQ(State(), GamePlayState::Lost);
    play->OnRetry();
    EXPECT_EQ(Playing().order, 1);
}

TEST_F(Play, ASkipPaysItsPointBeforeTheMapEndsAndClaimsTheRewardItCovers) {
    // R1 costs 5: four skips and a win on the fifth map pay for it on the next step.
    GamePlay* play = StartGameScene();
    ProgressReward& first = RewardNamed("R1");
    EXPECT_EQ(play->MapRewardInventory()->PlayingProgressReward(), &first);
    for (int i = 0; i < 4; ++i) {
        play->Fire(GamePlayTrigger::SkipLevel);
        // The point is there right after the skip, before the retry loads the next map: 1, 2, 3, 4
        // over the four rounds. None of them covers the price of 5.
        EXPECT_FLOAT_EQ(WinPoints(), static_cast<float>(i + 1));
        EXPECT_FALSE(first.IsActivated());
        play->OnRetry();
    }
    Attempt(GamePlayTrigger::Win);
    // The balance is still the full 5 after the win, so reaching the price does not claim the
    // reward by itself. The step to the next level takes the 5 off and leaves 0.
    EXPECT_FLOAT_EQ(WinPoints(), 5.0f);
    play->OnNextLevel();
    EXPECT_TRUE(first.IsActivated()) << "claimed once the balance covered the price";
    EXPECT_FLOAT_EQ(WinPoints(), 0.0f);
    EXPECT_EQ(play->MapRewardInventory()->PlayingProgressReward(), &RewardNamed("R2"));
}

TEST_F(Play, ARewardThatTheBalanceDoesNotCoverStaysUnclaimed) {
    GamePlay* play = StartGameScene();
    Attempt(GamePlayTrigger::Win);
    // Asks for the claim directly with 1 point against a price of 5. Neither the balance nor the
    // reward may change.
    play->UpdateProcessReward();
    EXPECT_FLOAT_EQ(WinPoints(), 1.0f);
    EXPECT_FALSE(RewardNamed("R1").IsActivated());
}

TEST_F(Play, PastTheLastMapTheShownLevelCountsOnFromTheNumberOfMaps) {
    // Both values must be in place before the scene starts, because the level text is sent during
    // the first load.
    prefs().SetInt(MapInventory::ON_MAX_LEVEL_KEY, 1);
    manager->levelHigherThanMax = 3;
    StartGameScene();
    EXPECT_EQ(levelTexts, std::vector<std::string>{"8"}) << "5 ordered maps + 3";
}

TEST_F(Play, ABrokenLevelIsReportedByFileAndFieldAndPlayGoesOn) {
    // B and C get faulty levels in advance while D stays good, so one walk shows two different
    // failures and the recovery after them.
    MapNamed("B").MapPrefab = "test/levels/Broken";
    MapNamed("C").MapPrefab = "test/levels/NoController";
    GamePlay* play = StartGameScene();
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    EXPECT_EQ(State(), GamePlayState::Aiming);
    // The game still reaches Aiming after a failed load but has no level controller, so code that
    // uses the level must be ready for null.
    EXPECT_EQ(Level(), nullptr);
    EXPECT_TRUE(log.Contains("test/levels/Broken.json", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("tipLevel", engine::LogLevel::Error));
    // Skip and retry still work without a level, which lets the player get past a broken map.
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    EXPECT_EQ(Playing().Name(), "C");
    EXPECT_TRUE(log.Contains("carries no LevelController", engine::LogLevel::Error));
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    EXPECT_EQ(Playing().Name(), "D");
    EXPECT_NE(Level(), nullptr) << "the next good level plays";
    // E can be changed this late because its prefab is read only when the walk reaches it.
    MapNamed("E").MapPrefab = "test/levels/BadGrid";
    play->Fire(GamePlayTrigger::SkipLevel);
    play->OnRetry();
    EXPECT_EQ(State(), GamePlayState::Aiming);
    EXPECT_TRUE(log.Contains("BadGrid/Walls", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Ragged.csv: CSV line 2", engine::LogLevel::Error)) << "a bad wall layout names its line";
}

TEST_F(Play, WinAndLossSoundsPlayOnTheLevelsSource) {
    MapNamed("A").Theme = MapThemeEnum::Dog;
    GamePlay* play = StartGameScene();
    Attempt(GamePlayTrigger::Win);
    // A missing clip stops the test here, before its name is read through the pointer.
    ASSERT_NE(play->AudioSource()->clip, nullptr);
    EXPECT_EQ(play->AudioSource()->clip->name(), "test Dog hurt");
    // A retry replaces the level, so the source is fetched from play again afterwards and no
    // pointer to the old one is kept.
    play->OnRetry();
    Attempt(GamePlayTrigger::Lose);
    EXPECT_EQ(play->AudioSource()->clip->name(), "test Round fail");
}

TEST_F(Play, ALossPlaysTheReceiversLoseAnimation) {
    StartGameScene();
    // The receiver starts in this frame. Without it, the lose animation would be asked of a
    // character that is not yet set up.
    driver.Frame();
    auto* receiver = Level()->receiverController.Get();
    ASSERT_NE(receiver, nullptr);
    Attempt(GamePlayTrigger::Lose);
    EXPECT_EQ(receiver->gameObject().GetComponent<engine::SkeletonAnimation>()->animationName(), "Lose");
}

TEST_F(Play, TheTipLineRunsFromTheAimStartToTheTipTarget) {
    StartGameScene();
    driver.Frame();
    game::LevelController* level = Level();
    auto* line = level->lineRenderer();
    ASSERT_NE(line, nullptr);
    // The line is coloured but hidden once the level has started. ShowLineTip switches it on and
    // lays its two points, from the aim start (0, -5) to the tip target (2, 4).
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->startColor, (engine::Color{0, 1, 0, 1})) << "green outside the Football theme";
    level->ShowLineTip();
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0, -5, 0));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(2, 4, 0));
}

TEST_F(Play, TheTipLineIsYellowInTheFootballTheme) {
    // The theme has to be set before the scene starts, since the line gets its colour while the
    // level loads and starts. Both ends are checked because a line has a separate colour for each.
    MapNamed("A").Theme = MapThemeEnum::Football;
    StartGameScene();
    driver.Frame();
    EXPECT_EQ(Level()->lineRenderer()->startColor, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(Level()->lineRenderer()->endColor, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(Play, TilesAreSwappedForTheThemesVariantsWhereThereAreAny) {
    MapNamed("A").Theme = MapThemeEnum::Dog;
    StartGameScene();
    driver.Frame();
    auto* walls = Level()->gameObject().GetComponentInChildren<engine::Tilemap>();
    ASSERT_NE(walls, nullptr);
    // A tile is replaced by the one whose name has the theme's prefix in front, and the lookup is
    // made per tile. A theme may therefore supply only some variants, and a wall can mix swapped
    // and plain tiles.
    EXPECT_EQ(walls->GetTile({0, 0})->name(), "Dog_Wall");
    EXPECT_EQ(walls->GetTile({1, 0})->name(), "Dog_Wall");
    EXPECT_EQ(walls->GetTile({2, 0})->name(), "Brick") << "no Dog_Brick: the tile stays";
}

}  // namespace
}  // namespace game
