#pragma once
// The authored asset that carries one map.
#include "game/support/OrderedTable.h"
#include "game/map/Map.h"
#include "sdk/entities/AbstractEntitySettings.h"

#include <cstdint>

namespace game {

class MapThemeSettings;

class MapSettings : public sdk::AbstractEntitySettings {
public:
    Map map;

    sdk::IEntity& Entity() override { return map; }
    static MapSettings FromJson(const engine::ContentJson& json);
};

// The registry's maps, as whoever creates a map inventory hands them over: every map by id in
// authored order, map id -> play order 1..N (the endless phase reshuffles it in place), the
// default map, and the default theme a map falls back to (defaults read when used).
struct MapTables {
    const OrderedTable<std::int32_t, MapSettings*>& all;
    OrderedTable<std::int32_t, std::int32_t>& orders;
    MapSettings* const& defaultMap;
    MapThemeSettings* const& defaultTheme;
};

}  // namespace game
