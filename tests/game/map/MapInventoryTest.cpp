/*
 * Checks how a map inventory picks the map to play from an order table and a mark on the last map
 * ended. A load reads the mark and steps one order forward or back, EndCurrentMap() moves the
 * mark, and the next load goes on from there. Past the highest order the table is reshuffled and
 * an endless phase begins, recorded in the preference store. Choosing a level starts a replay that
 * leaves the mark alone. Randomness is injected, so shuffles can be scripted draw by draw, and the
 * map objects and order table are shared with the fixture's registry.
 */
#include "game/map/MapInventory.h"
#include "support/game/EconomyFixture.h"
#include "game/theme/MapThemeInventory.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string_view>

namespace game {
namespace {

using test::EconomyFixture;

// Five maps A..E with orders 1..5; B (Football) and D (Dog) must own their theme.
class Maps : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        manager->RenewPlayInventories();  // only the default theme, Toilet, is owned
    }
    // A random source that hands out scripted draws and records the range of each request.
    MapInventory::RandomSource Scripted(std::deque<int> draws) {
        // The lambda is mutable because it consumes its own copy of the draws. It captures this to
        // record the ranges, so the inventory that holds it must not outlive the fixture.
        return [this, draws = std::move(draws)](int maxInclusive) mutable {
            requested.push_back(maxInclusive);
            // An exhausted script throws, so an inventory built with Scripted({}) also proves that
            // no random number was asked for.
            if (draws.empty()) throw std::logic_error("more draws than scripted");
            const int j = draws.front();
            draws.pop_front();
            return j;
        };
    }
    // Lists the orders by position in the table, so entry i belongs to the i-th authored map
    // whatever order number it currently has.
    std::vector<int> OrdersInTableOrder() {
        std::vector<int> orders;
        for (const auto& [id, order] : resources->MapOrders) orders.push_back(order);
        return orders;
    }
    // Returns every marked map and not just the first, so that a mark left behind on an older map
    // shows up as a second name.
    std::vector<std::string> MarkedMaps() {
        std::vector<std::string> names;
        for (const auto& [id, settings] : resources->AllMapSettings)
            if (settings->map.IsActivated()) names.push_back(settings->map.Name());
        return names;
    }
    std::vector<int> requested;
};

// With no map marked there is no place to step from, so the default is played directly: no copy is
// made and no theme is replaced. The level number is B's own order, 2.
TEST_F(Maps, AFirstRunPlaysTheAuthoredDefaultAsItIs) {
    // A default that must own an unowned theme still shows its own theme on a first run.
    resources->DefaultMapSettings = resources->AllMapSettings.At(MapNamed("B").Id());
    prefs().SetInt(MapInventory::LAST_WON_MAP_ID_KEY, 0);
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap(), &MapNamed("B")) << "the authored object itself";
    EXPECT_EQ(maps.PlayingMap()->Theme, MapThemeEnum::Football);
    EXPECT_EQ(maps.ActivatedMap(), nullptr);
    EXPECT_EQ(maps.LastWonMapId, 0);
    EXPECT_EQ(maps.maxLevel, 5);
    EXPECT_EQ(maps.LevelNumber(), 2);
    EXPECT_FALSE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
}

TEST_F(Maps, ForwardAndBackwardLoadsFollowTheOrderTable) {
    struct Case {
        const char* marked;
        bool forward;
        const char* expected;
    };
    // The ends matter most: A backward stays on A since there is no order 0. E forward is left out
    // because it triggers the reshuffle, which has its own test.
    const Case cases[] = {
        {"C", true, "D"}, {"C", false, "B"}, {"A", false, "A"}, {"A", true, "B"}, {"E", false, "D"}, {"B", false, "A"},
    };
    for (const Case& c : cases) {
        // The cases share the registry's maps, so the previous case's mark must go before the next
        // one is set.
        for (const auto& [id, settings] : resources->AllMapSettings) settings->map.DeActivate();
        MapNamed(c.marked).Activate();
        MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
        c.forward ? maps.LoadNextMapToPlay() : maps.LoadPreviousMapToPlay();
        const std::string what = std::string(c.marked) + (c.forward ? " forward" : " backward");
        ASSERT_NE(maps.PlayingMap(), nullptr) << what;
        EXPECT_EQ(maps.PlayingMap()->Name(), c.expected) << what;
        // Play works on a copy because a load may replace the theme, and doing that on the
        // authored map would lose its own.
        EXPECT_NE(maps.PlayingMap(), &MapNamed(c.expected)) << what << ": a copy, not the authored map";
        EXPECT_EQ(maps.ActivatedMap(), &MapNamed(c.marked)) << what;
        EXPECT_EQ(maps.LevelNumber(), MapNamed(c.expected).order) << what;
    }
    EXPECT_TRUE(requested.empty()) << "no reshuffle inside the authored order";
    EXPECT_FALSE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
}

TEST_F(Maps, AMapWhoseThemeIsNotOwnedIsDrawnInTheDefaultThemeUntilItIsBought) {
    MapNamed("C").Activate();
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    maps.LoadNextMapToPlay();  // D: Dog, must own it
    EXPECT_EQ(maps.PlayingMap()->Name(), "D");
    EXPECT_EQ(maps.PlayingMap()->Theme, MapThemeEnum::Toilet);
    EXPECT_EQ(MapNamed("D").Theme, MapThemeEnum::Dog) << "the authored map keeps its theme";

    ThemeOf(MapThemeEnum::Dog).Bought();
    // The mark is still on C, so this loads D a second time. Ownership is checked at each load,
    // and the purchase shows without a new inventory.
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Theme, MapThemeEnum::Dog);

    // A map that need not own its theme shows it unowned.
    MapNamed("C").DeActivate();
    MapNamed("B").Activate();
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Name(), "C");
    EXPECT_EQ(maps.PlayingMap()->Theme, MapThemeEnum::Captain);
}

TEST_F(Maps, PastTheHighestOrderTheOrderIsReshuffledWithTheLastEntryKept) {
    MapNamed("E").Activate();
    // Five entries: draws from 0..3, 0..2, 0..1, then the last two values fall without a draw.
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({3, 0, 1}));
    // Each draw removes its value: 4 leaves [1,2,3,5], then 1 leaves [2,3,5], where index 1 is 3,
    // and D and E get 2 and 5. The range stops short of the last index, which is what keeps 5 at
    // the end.
    maps.LoadNextMapToPlay();
    EXPECT_EQ(requested, (std::vector<int>{3, 2, 1}));
    // values [1,2,3,4,5]: A takes [3]=4, B takes [0]=1, C takes [1]=3, D takes 2, E keeps 5.
    EXPECT_EQ(OrdersInTableOrder(), (std::vector<int>{4, 1, 3, 2, 5}));
    EXPECT_EQ(maps.PlayingMap()->Name(), "B") << "the map now at order 1";
    EXPECT_EQ(maps.ActivatedMap(), &MapNamed("E"));
    EXPECT_TRUE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
    EXPECT_TRUE(manager->isComeMaxLevel());
    // The endless level number is maxLevel plus the manager's levelHigherThanMax, which starts at
    // 1.
    EXPECT_EQ(maps.LevelNumber(), 5 + 1);
}

// E has just been finished when the shuffle runs. As the last entry keeps order 5, order 1 must
// fall to one of the other four maps.
TEST_F(Maps, TheEndlessPhaseNeverRestartsOnTheMapJustFinished) {
    std::set<std::string> firstMaps;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Authored orders again, as after a restart.
        int order = 1;
        // The previous seed's shuffle changed the shared table. Without this reset E might still
        // be last, but the run would not start from the authored orders.
        for (const auto& [id, settings] : resources->AllMapSettings) resources->MapOrders.Set(id, order++);
        MapNamed("E").Activate();
        MapInventory maps(resources->Maps(), GameManager::PlaySession(), seed);
        maps.LoadNextMapToPlay();
        auto orders = OrdersInTableOrder();
        EXPECT_EQ(orders.back(), 5) << "seed " << seed;
        // Sorting first turns the comparison into a check that the shuffle is a permutation, with
        // no order lost or given twice.
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5})) << "seed " << seed;
        EXPECT_NE(maps.PlayingMap()->Name(), "E") << "seed " << seed;
        EXPECT_EQ(resources->MapOrders.At(maps.PlayingMap()->Id()), 1);
        firstMaps.insert(maps.PlayingMap()->Name());
    }
    EXPECT_GE(firstMaps.size(), 3u) << "the seeds spread the first map over the others";
}

// Each round loads a map and ends it, so the mark written by one round decides the next. Rounds
// one to five follow the authored order, and the sixth load finds E marked and reshuffles.
TEST_F(Maps, PlaysTheAuthoredOrderThenCountsOnInTheEndlessPhase) {
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), 7u);
    std::vector<std::string> played;
    std::vector<int> shown;
    for (int attempt = 0; attempt < 8; ++attempt) {
        maps.LoadNextMapToPlay();
        played.push_back(maps.PlayingMap()->Name());
        shown.push_back(maps.LevelNumber());
        maps.EndCurrentMap();
        EXPECT_EQ(MarkedMaps(), std::vector<std::string>{maps.PlayingMap()->Name()}) << "one mark, on the map just ended";
    }
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 5), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_NE(played[5], "E");
    // The level number counts on from maxLevel + 1 and grows with each map ended.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Ending E does not count, because the endless phase is only recorded by the load after it.
    // The count therefore goes from 1 to 2, 3 and 4 over the last three rounds.
    EXPECT_EQ(manager->levelHigherThanMax, 4) << "raised by the three maps ended in the endless phase";
}

TEST_F(Maps, EndingAMapMovesTheMarkAndRaisesTheEndlessCountOnlyInTheEndlessPhase) {
    MapNamed("A").Activate();
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    maps.LoadPreviousMapToPlay();  // order 1 stays order 1: the marked map is playing
    maps.EndCurrentMap();
    EXPECT_EQ(MarkedMaps(), std::vector<std::string>{"A"}) << "cleared, then set again";
    EXPECT_EQ(manager->levelHigherThanMax, 1);

    maps.LoadNextMapToPlay();
    maps.EndCurrentMap();
    EXPECT_EQ(MarkedMaps(), std::vector<std::string>{"B"});
    EXPECT_EQ(manager->levelHigherThanMax, 1);

    // Writing the key by hand enters the endless phase without a reshuffle. Ending B once more
    // then raises the count from 1 to 2, so the level shown is 5 + 2 = 7.
    prefs().SetInt(MapInventory::ON_MAX_LEVEL_KEY, 1);
    maps.EndCurrentMap();
    EXPECT_EQ(manager->levelHigherThanMax, 2);
    EXPECT_EQ(maps.LevelNumber(), 5 + 2);
}

TEST_F(Maps, TheNextMapIsTheAuthoredOneAndAtTheEndItAloneEntersTheEndlessPhase) {
    MapNamed("B").Activate();
    // Three draws are enough for exactly one reshuffle of five maps, so a second one would throw.
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({0, 0, 0}));
    maps.LoadNextMapToPlay();  // C
    EXPECT_EQ(maps.GetNextMap(), &MapNamed("D"));
    EXPECT_FALSE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));

    MapNamed("B").DeActivate();
    MapNamed("D").Activate();
    maps.LoadNextMapToPlay();  // E, the highest order
    ASSERT_EQ(maps.PlayingMap()->Name(), "E");
    // Asking for the next map is not a plain query at the highest order: it reshuffles the table
    // and stores the endless mark, even if the map is never loaded. It returns the authored
    // object, unlike PlayingMap().
    Map* next = maps.GetNextMap();
    EXPECT_TRUE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
    // Draws of 0 hand out the values in table order: A1 B2 C3 D4, E keeps 5.
    EXPECT_EQ(OrdersInTableOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(requested.size(), 3u);
    EXPECT_EQ(next, &MapNamed("A"));
}

// A win counts as new only when a map is playing and its id differs from the last won id in the
// store. The three checks cover no map, the same map and another map.
TEST_F(Maps, TheLastWonMapComesFromTheStore) {
    prefs().SetInt(MapInventory::LAST_WON_MAP_ID_KEY, MapNamed("C").Id());
    MapNamed("B").Activate();
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    EXPECT_FALSE(maps.WonNewMap()) << "nothing playing yet";
    maps.LoadNextMapToPlay();  // C
    EXPECT_EQ(maps.LastWonMapId, MapNamed("C").Id());
    EXPECT_FALSE(maps.WonNewMap()) << "winning C again pays nothing";
    maps.LoadPreviousMapToPlay();  // A
    EXPECT_TRUE(maps.WonNewMap());
}

// A level chosen in the selector from the player's place at E (D marked): every step inside the
// replay, and the step out of it, with the stored mark never moving.
TEST_F(Maps, AReplayedLevelLeavesThePlayersPlaceWhereItWas) {
    struct Step {
        const char* what;
        // Next and previous end the current map before loading, while a retry only loads. Inside a
        // replay a load without an end has to bring the same level back in either direction.
        bool endFirst;  // the map is ended (next, skip, previous) before the load
        bool forward;
        const char* expected;
        int shown;
    };
    const Step steps[] = {
        {"the chosen level", false, true, "B", 2},
        {"retry", false, true, "B", 2},
        {"previous", true, false, "A", 1},
        {"retry after previous", false, false, "A", 1},
        {"previous at the first level", true, false, "A", 1},
        {"next: back to the place", true, true, "E", 5},
        {"next again: the sequence goes on", true, true, "A", 6},
    };
    MapNamed("D").Activate();
    // The draws are for the last step alone, where the sequence runs past E. Any reshuffle during
    // the replay would use them up early and make that step throw.
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({0, 0, 0}));
    ASSERT_TRUE(maps.ChooseLevel(2));
    EXPECT_TRUE(maps.Replaying());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.endFirst) maps.EndCurrentMap();
        // The last step is exempt because the map it ends is E, played from the player's own
        // place, so the mark rightly moves from D to E.
        if (std::string_view(step.what) != "next again: the sequence goes on") {
            EXPECT_EQ(MarkedMaps(), std::vector<std::string>{"D"});
        }
        if (step.forward)
            maps.LoadNextMapToPlay();
        else
            maps.LoadPreviousMapToPlay();
        EXPECT_EQ(maps.PlayingMap()->Name(), step.expected);
        EXPECT_EQ(maps.LevelNumber(), step.shown);
    }
    EXPECT_FALSE(maps.Replaying());
    EXPECT_EQ(MarkedMaps(), std::vector<std::string>{"E"}) << "the place moves only once play goes on from it";
}

// With B marked the place is order 3, so choosing 3 is ordinary progress and ending that map moves
// the mark. Order 9 has no map, and the refused call must leave both place and replay state alone.
TEST_F(Maps, ChoosingThePlayersNextLevelIsNoReplayAndAnUnknownOrderChangesNothing) {
    MapNamed("B").Activate();
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    EXPECT_FALSE(maps.ChooseLevel(9));
    EXPECT_FALSE(maps.Replaying());
    EXPECT_EQ(maps.PlaceOrder(), 3);
    ASSERT_TRUE(maps.ChooseLevel(3));
    EXPECT_FALSE(maps.Replaying());
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Name(), "C");
    maps.EndCurrentMap();
    EXPECT_EQ(MarkedMaps(), std::vector<std::string>{"C"}) << "the sequence as usual";

    // In the endless phase the level number counts on, and a chosen level shows its own order.
    prefs().SetInt(MapInventory::ON_MAX_LEVEL_KEY, 1);
    // C is marked here, so order 4 would be the next level of the authored sequence. The stored
    // endless mark alone makes the same choice a replay, and it shows 4 instead of 5 + 1.
    ASSERT_TRUE(maps.ChooseLevel(4));
    EXPECT_TRUE(maps.Replaying()) << "the endless phase has no next level of the sequence";
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Name(), "D");
    EXPECT_EQ(maps.LevelNumber(), 4);
}

TEST_F(Maps, LoadListsTheAuthoredMapsAndMapsIsNoneBefore) {
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), Scripted({}));
    // An empty optional tells a list that was not loaded from a loaded one. After Load() it holds
    // the same pointers as Items(), in authored order.
    EXPECT_FALSE(maps.Maps().has_value());
    maps.Load();
    ASSERT_EQ(maps.Items().size(), 5u);
    EXPECT_EQ(maps.Items()[0], &MapNamed("A"));
    EXPECT_EQ(maps.Items()[4], &MapNamed("E"));
    ASSERT_TRUE(maps.Maps().has_value());
    EXPECT_EQ(*maps.Maps(), maps.Items());
    EXPECT_EQ(MapNamed("C").MapPrefab, "Levels/LevelController3");
}

// Reduces the registry to a single map. Unlike the five-map fixture it does not renew the play
// inventories, so the manager has no theme inventory here.
class OneMap : public EconomyFixture {
protected:
    void Author(GameResources& r) override {
        EconomyFixture::Author(r);
        // Both tables and the default have to change together, because the base fixture filled
        // them with maps that no longer belong to this set.
        r.AllMapSettings.Clear();
        r.MapOrders.Clear();
        r.DefaultMapSettings = AddMap(r, "Only", 1);
    }
};

TEST_F(OneMap, PastTheOnlyMapTheSameMapComesBack) {
    MapNamed("Only").Activate();
    // Shuffling a single value must not ask for a random number at all. The source throws to prove
    // it, and the only map gets order 1 again and is replayed.
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), [](int) -> int { throw std::logic_error("one value needs no draw"); });
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Name(), "Only");
    EXPECT_TRUE(prefs().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
    EXPECT_EQ(resources->MapOrders.At(MapNamed("Only").Id()), 1);
}

// Ownership cannot be confirmed without a theme inventory, so a map that must own its theme is
// treated as not owning it and falls back to Toilet.
TEST_F(OneMap, WithoutAThemeInventoryAMapThatMustOwnItsThemeShowsTheDefault) {
    Map& only = MapNamed("Only");
    only.Theme = MapThemeEnum::Dog;
    only.MustOwnTheTheme = true;
    only.Activate();
    ASSERT_EQ(manager->MapThemeInventory(), nullptr);
    MapInventory maps(resources->Maps(), GameManager::PlaySession(), 1u);
    maps.LoadNextMapToPlay();
    EXPECT_EQ(maps.PlayingMap()->Theme, MapThemeEnum::Toilet);
}

}  // namespace
}  // namespace game
