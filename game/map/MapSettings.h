#pragma once
// The authored asset that carries one map.
#include "game/map/Map.h"
#include "sdk/entities/AbstractEntitySettings.h"

namespace game {

class MapSettings : public sdk::AbstractEntitySettings {
public:
    Map map;

    sdk::IEntity& Entity() override { return map; }
    static MapSettings FromJson(const engine::ContentJson& json);
};

}  // namespace game
