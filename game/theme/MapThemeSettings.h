#pragma once
// The authored asset that carries one theme.
#include "game/theme/MapTheme.h"
#include "sdk/entities/AbstractEntitySettings.h"

namespace game {

class MapThemeSettings : public sdk::AbstractEntitySettings {
public:
    MapTheme theme;

    sdk::IEntity& Entity() override { return theme; }
    static MapThemeSettings FromJson(const engine::ContentJson& json);
};

}  // namespace game
