#pragma once
// The authored asset that carries one theme.
#include "game/support/OrderedTable.h"
#include "game/theme/MapTheme.h"
#include "sdk/entities/AbstractEntitySettings.h"

#include <cstdint>

namespace game {

class MapThemeSettings : public sdk::AbstractEntitySettings {
public:
    MapTheme theme;

    sdk::IEntity& Entity() override { return theme; }
    static MapThemeSettings FromJson(const engine::ContentJson& json);
};

// The registry's themes, as whoever creates a theme inventory hands them over: every theme by id
// in authored order, and the default one (read when used).
struct MapThemeTables {
    const OrderedTable<std::int32_t, MapThemeSettings*>& all;
    MapThemeSettings* const& defaultTheme;
};

}  // namespace game
