#pragma once
// The authored asset that carries one skin.
#include "game/skin/Skin.h"
#include "sdk/entities/AbstractEntitySettings.h"

namespace game {

class SkinSettings : public sdk::AbstractEntitySettings {
public:
    Skin skin;

    sdk::IEntity& Entity() override { return skin; }
    static SkinSettings FromJson(const engine::ContentJson& json);
};

}  // namespace game
