#pragma once
// A theme as an entity the player can own and have in use.
#include "game/theme/MapThemeEnum.h"
#include "sdk/shop/AbstractShopEntity.h"

#include <string>

namespace engine {
class ContentJson;
}  // namespace engine

namespace game {

class MapTheme : public sdk::AbstractShopEntity {
public:
    MapThemeEnum Type = MapThemeEnum::Toilet;
    // Resource path of the picture the theme reward popup shows.
    std::string Image;

    // h("MapTheme" + name of Type); the authored Name takes no part.
    std::int32_t Id() const override;
    // Every theme costs one rewarded advertisement.
    sdk::Price Price() const override { return {sdk::Currency::Ads, 1.0f}; }

    static MapTheme FromJson(const engine::ContentJson& json);
};

}  // namespace game
