#pragma once
// The authored asset that carries one map.
#include "game/map/Map.h"
#include "sdk/entities/AbstractEntitySettings.h"

class MapSettings : public sdk::AbstractEntitySettings {
public:
    Map map;

    sdk::IEntity& Entity() override { return map; }
    static MapSettings FromJson(const engine::ContentJson& json);
};
