/*
 * Picks the map to play and tracks the player's place in the sequence. The place is the map marked
 * as activated: LoadMapToPlay steps one order on or back from it, and EndCurrentMap moves the mark
 * to the map just played. ChooseLevel can start a replay, which runs beside the sequence on its
 * own mark and leaves the place alone. Past the last order the order table is reshuffled and a
 * stored key marks the endless phase from then on. A map is normally played as a copy, so that its
 * theme can be replaced.
 */
#include "game/map/MapInventory.h"

#include "engine/core/Errors.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/support/GameRandom.h"
#include "game/theme/MapThemeInventory.h"
#include "game/theme/MapThemeSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace game {

namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }

// The engine is shared, so copies of the returned function go on drawing from one sequence rather
// than repeating it. Both ends of the range can be drawn.
MapInventory::RandomSource Generator(std::uint32_t seed) {
    return [engine = std::make_shared<std::mt19937>(seed)](int maxInclusive) {
        return std::uniform_int_distribution<int>(0, maxInclusive)(*engine);
    };
}

}  // namespace

MapInventory::MapInventory(MapTables maps, MapSession session)
    : MapInventory(maps, std::move(session), Generator(GameRandom::NextSeed())) {}
MapInventory::MapInventory(MapTables maps, MapSession session, std::uint32_t seed)
    : MapInventory(maps, std::move(session), Generator(seed)) {}
MapInventory::MapInventory(MapTables maps, MapSession session, RandomSource random)
    : maxLevel(static_cast<int>(maps.orders.size())), tables_(maps), session_(std::move(session)), random_(std::move(random)) {}
MapInventory::~MapInventory() = default;

void MapInventory::Load() {
    items_.clear();
    for (const auto& [id, settings] : tables_.all) items_.push_back(&settings->map);
    maps_ = items_;
}

Map* MapInventory::DefaultItem() { return &tables_.defaultMap->map; }

// Returns 0 when no map is marked, which the callers take as a first run.
std::int32_t MapInventory::MarkedId() const {
    for (const auto& [id, settings] : tables_.all)
        if (sdk::AbstractEntity::IsActivatedId(id)) return id;
    return 0;
}

// By the authored order, which the endless phase's reshuffle does not change.
std::int32_t MapInventory::IdOfOrder(int order) const {
    for (const auto& [id, settings] : tables_.all)
        if (settings->map.order == order) return id;
    return 0;
}

void MapInventory::PlayCopyOf(std::int32_t id) {
    // A copy, so that the theme rule never reaches the authored map.
    playingCopy_ = std::make_unique<Map>(tables_.all.At(id)->map);
    playingMap_ = playingCopy_.get();
    CheckThemeIsOwned();
}

// Sets playingMap_, and activatedMap_ to the map that holds the player's mark. A replay comes
// first, then the authored default when nothing is marked, then the neighbour of the marked map in
// the order table.
void MapInventory::LoadMapToPlay(bool isForward) {
    LastWonMapId = Store().GetInt(LAST_WON_MAP_ID_KEY, 0);
    const std::int32_t marked = MarkedId();
    if (replayMark_ && isForward && replayMoved_) replayMark_.reset();  // on from the replay: back to the place
    if (replayMark_) {
        replayMoved_ = false;
        activatedMap_ = marked != 0 ? &tables_.all.At(marked)->map : nullptr;
        // The replay mark stands one step before the chosen level: choosing 5 stores 4, and a
        // forward load gives 5. Loading forward again before the map has ended gives 5 once more.
        const int order = std::max(1, *replayMark_ + (isForward ? 1 : -1));
        if (const std::int32_t id = IdOfOrder(order)) {
            PlayCopyOf(id);
            return;
        }
        // No map has that order, so the replay is dropped and the normal sequence below decides.
        replayMark_.reset();
    }
    if (marked == 0) {
        // First run: the authored default as it is, its theme unchecked.
        playingMap_ = DefaultItem();
        activatedMap_ = nullptr;
        return;
    }
    activatedMap_ = &tables_.all.At(marked)->map;
    // With the mark on order 3, forward gives 4 and back gives 2; going back from 1 stays at 1.
    std::int32_t nextOrder = tables_.orders.At(marked) + (isForward ? 1 : -1);
    if (nextOrder < 1) nextOrder = 1;
    std::int32_t nextId = FirstKeyWithValue(tables_.orders, nextOrder);
    // 0 means that no map has the next order: the sequence is used up and a reshuffled round
    // begins.
    if (nextId == 0) nextId = RandomMapToPlay();
    PlayCopyOf(nextId);
}

// The authored order the player has reached: the default map's when nothing is marked, otherwise
// one past the marked map's. After the last map this is an order that no map has.
int MapInventory::PlaceOrder() const {
    const std::int32_t marked = MarkedId();
    if (marked == 0) return tables_.defaultMap->map.order;
    return tables_.all.At(marked)->map.order + 1;
}

// Only notes the choice; the next LoadMapToPlay acts on it. An order without a map returns false
// and changes nothing.
bool MapInventory::ChooseLevel(int order) {
    if (IdOfOrder(order) == 0) return false;
    // The next level of the sequence is no replay; in the endless phase every level is one.
    if (!Store().HasKey(ON_MAX_LEVEL_KEY) && order == PlaceOrder()) {
        replayMark_.reset();
        return true;
    }
    replayMark_ = order - 1;
    replayMoved_ = false;
    return true;
}

// Deals the existing order values out again among the maps and returns the map that now has order
// 1. It changes the shared order table, so orders read before the call are out of date.
std::int32_t MapInventory::RandomMapToPlay() {
    if (!Store().HasKey(ON_MAX_LEVEL_KEY)) Store().SetInt(ON_MAX_LEVEL_KEY, 1);
    auto& orders = tables_.orders;
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> ids;
    for (const auto& [id, order] : orders) {
        ids.push_back(id);
        values.push_back(order);
    }
    // The last remaining value is never drawn before the end, so the last id keeps the last
    // value: with the highest order last, the map just finished never comes straight back.
    for (std::int32_t id : ids) {
        // With values 1, 2, 3 the first draw is from 0..1. Drawing 1 gives the first map 2; the
        // second map then gets 1 without a draw, and the third keeps 3.
        const int maxIndex = static_cast<int>(values.size()) - 2;
        const int j = maxIndex > 0 ? random_(maxIndex) : 0;
        if (j < 0 || j > std::max(maxIndex, 0))
            throw engine::InvalidOperationError(fmt::format("random source drew {} outside 0..{}", j, maxIndex));
        orders.Set(id, values[static_cast<std::size_t>(j)]);
        values.erase(values.begin() + j);
    }
    return FirstKeyWithValue(orders, 1);
}

// Writes to playingMap_, so it must run after PlayCopyOf has pointed that at the copy. Maps that
// do not demand an owned theme keep their authored one.
void MapInventory::CheckThemeIsOwned() {
    if (!playingMap_->MustOwnTheTheme) return;
    game::MapThemeInventory* themes = session_.themes ? session_.themes() : nullptr;
    // Without a theme inventory nothing says the theme is owned: show the default theme.
    if (!themes) {
        playingMap_->Theme = tables_.defaultTheme->theme.Type;
        return;
    }
    if (!themes->IsOwned(playingMap_->Theme)) playingMap_->Theme = themes->DefaultItem()->Type;
}

// Returns the authored map, not a copy, so its theme is unchecked. This is more than a lookup:
// past the last order it reshuffles the table and stores the endless-phase key.
Map* MapInventory::GetNextMap() {
    if (!playingMap_) throw engine::InvalidOperationError("MapInventory.GetNextMap: no map is playing");
    if (replayMark_) {
        // Going on from a replay leads back to the player's place.
        const std::int32_t marked = MarkedId();
        if (marked == 0) return DefaultItem();
        if (const std::int32_t id = FirstKeyWithValue(tables_.orders, tables_.orders.At(marked) + 1))
            return &tables_.all.At(id)->map;
        return &tables_.all.At(RandomMapToPlay())->map;
    }
    const std::int32_t currentOrder = tables_.orders.At(playingMap_->Id());
    std::int32_t id = FirstKeyWithValue(tables_.orders, currentOrder + 1);
    if (id == 0) id = RandomMapToPlay();
    return &tables_.all.At(id)->map;
}

// Compares with the id read at the last LoadMapToPlay, so a change stored since then does not
// count until the next load.
bool MapInventory::WonNewMap() const { return playingMap_ && playingMap_->Id() != LastWonMapId; }

void MapInventory::EndCurrentMap() {
    if (!playingMap_) throw engine::InvalidOperationError("MapInventory.EndCurrentMap: no map is playing");
    if (replayMark_) {
        // A finished replay moves only its own mark: after level 5 it holds 5, so a load backwards
        // gives 4, while a load forwards ends the replay.
        replayMark_ = playingMap_->order;
        replayMoved_ = true;
        return;
    }
    // The old mark is cleared before the new one is set, because both can be the same map: going
    // back from order 1 plays order 1 again, and the reverse order would leave no map marked.
    if (activatedMap_) activatedMap_->DeActivate();
    playingMap_->Activate();
    if (Store().HasKey(ON_MAX_LEVEL_KEY))
        if (int* overMax = session_.levelsOverMax ? session_.levelsOverMax() : nullptr) ++*overMax;
}

// In the endless phase the number goes on past the last map: with 20 maps and a counter of 1 it
// shows 21, and 22 after the next map ends. Without a counter 1 is assumed, and with no map
// playing before that phase the result is 0.
int MapInventory::LevelNumber() const {
    if (replayMark_ && playingMap_) return playingMap_->order;
    if (Store().HasKey(ON_MAX_LEVEL_KEY)) {
        const int* overMax = session_.levelsOverMax ? session_.levelsOverMax() : nullptr;
        return maxLevel + (overMax ? *overMax : 1);
    }
    return playingMap_ ? playingMap_->order : 0;
}

}  // namespace game
