#pragma once
// The authored asset that carries one skin.
#include "game/support/OrderedTable.h"
#include "game/skin/Skin.h"
#include "sdk/entities/AbstractEntitySettings.h"

#include <cstdint>

namespace game {

class SkinSettings : public sdk::AbstractEntitySettings {
public:
    Skin skin;

    sdk::IEntity& Entity() override { return skin; }
    static SkinSettings FromJson(const engine::ContentJson& json);
};

// The registry's skins, as whoever creates a skin inventory or shop hands them over: every skin
// by id in authored order, and the default boy and girl (read when used, so a reload shows).
struct SkinTables {
    const OrderedTable<std::int32_t, SkinSettings*>& all;
    SkinSettings* const& defaultBoy;
    SkinSettings* const& defaultGirl;
};

}  // namespace game
