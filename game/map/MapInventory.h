#pragma once
// Decides which map is played next and keeps the player's place in the order across runs:
// the authored order first, then an endless phase over a reshuffled order.
#include "game/map/Map.h"
#include "game/map/MapSettings.h"
#include "sdk/inventory/AbstractInventory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class MapThemeInventory;

// What a map inventory reads and raises beside its tables, each asked for when it is used: the
// theme inventory of the play session (none: only the default theme counts as owned) and the
// count of levels ended in the endless phase, added to the number of ordered levels for the
// level shown (none: counted as 1 and not raised).
struct MapSession {
    std::function<MapThemeInventory*()> themes;
    std::function<int*()> levelsOverMax;
};

class MapInventory : public sdk::AbstractInventory<Map> {
public:
    static constexpr const char* LAST_WON_MAP_ID_KEY = "LastWonMapId";
    static constexpr const char* ON_MAX_LEVEL_KEY = "OnMaxLevel";

    // Returns an index drawn uniformly from 0 to maxInclusive.
    using RandomSource = std::function<int(int maxInclusive)>;

    // Reads the registry's maps it is handed; the reshuffle draws from a generator seeded
    // from GameRandom (so a run with a fixed seed repeats its choices).
    MapInventory(MapTables maps, MapSession session);
    // The same with a seeded generator, for a reproducible endless phase.
    MapInventory(MapTables maps, MapSession session, std::uint32_t seed);
    MapInventory(MapTables maps, MapSession session, RandomSource random);
    ~MapInventory() override;

    void Load() override;
    Map* DefaultItem() override;

    void LoadNextMapToPlay() { LoadMapToPlay(true); }
    void LoadPreviousMapToPlay() { LoadMapToPlay(false); }
    // The authored map that follows the playing one; past the last order this enters the
    // endless phase (stores "OnMaxLevel" and reshuffles).
    Map* GetNextMap();
    // Whether winning the playing map pays a win point (it is not the last map that paid).
    bool WonNewMap() const;
    // Moves the activated mark to the playing map (while replaying: only the replay's own place).
    void EndCurrentMap();
    // The level number shown: the map's order, or counted on from maxLevel in the endless phase;
    // a replayed level shows its own order.
    int LevelNumber() const;

    // A level chosen in the level selector, by its authored order. The player's next level plays
    // as usual; any other is replayed: it is loaded next, and until the player goes forward from it
    // (next, skip) the stored marks are not touched, so afterwards play resumes where the player
    // was. Previous and retry move within the replay. False when no map has that order.
    bool ChooseLevel(int order);
    bool Replaying() const { return replayMark_.has_value(); }
    // The authored order of the level the stored marks lead to: the player's place.
    int PlaceOrder() const;

    // The map of this attempt: the authored default on a first run, else a copy that stays
    // valid until the next load.
    Map* PlayingMap() const { return playingMap_; }
    // The authored map that carried the activated mark when PlayingMap was chosen.
    Map* ActivatedMap() const { return activatedMap_; }
    // A copy of Items(); none until Load ran.
    const std::optional<std::vector<Map*>>& Maps() const { return maps_; }

    std::int32_t LastWonMapId = 0;
    // Entries of the order table when the inventory was created.
    const int maxLevel;

private:
    void LoadMapToPlay(bool isForward);
    std::int32_t RandomMapToPlay();
    void CheckThemeIsOwned();
    std::int32_t MarkedId() const;
    std::int32_t IdOfOrder(int order) const;
    void PlayCopyOf(std::int32_t id);

    MapTables tables_;
    MapSession session_;
    RandomSource random_;
    Map* playingMap_ = nullptr;
    Map* activatedMap_ = nullptr;
    std::unique_ptr<Map> playingCopy_;
    // While replaying: the order the replay stands on, as the activated mark would (0: before the
    // first level), and whether the player went on from it since the last load.
    std::optional<int> replayMark_;
    bool replayMoved_ = false;
    std::optional<std::vector<Map*>> maps_;
};

}  // namespace game
