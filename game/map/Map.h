#pragma once
// One level: its level template, its place in the authored order and the theme it is drawn in.
#include "game/theme/MapThemeEnum.h"
#include "sdk/entities/AbstractEntity.h"

#include <string>

namespace engine {
class ContentJson;
}  // namespace engine

namespace game {

class Map : public sdk::AbstractEntity, public sdk::IGameItem {
public:
    static constexpr const char* LEVEL_TEMPLATE_PREFIX = "Levels/LevelController";

    // Resource path of the level template, "Levels/LevelController" followed by its number.
    std::string MapPrefab;
    int order = 0;
    MapThemeEnum Theme = MapThemeEnum::Toilet;
    bool EnableTipLine = false;
    bool MustOwnTheTheme = false;
    float MaxDegreeToEnableAutoAim = 0.0f;

    Map() = default;
    Map(const Map&) = default;
    Map& operator=(const Map&) = default;

    // h("Map" + Name).
    std::int32_t Id() const override;

    static Map FromJson(const engine::ContentJson& json);
};

}  // namespace game
