#pragma once
// A theme as an entity the player can own: bought means owned, selected means activated.
#include "game/theme/MapThemeEnum.h"
#include "sdk/entities/AbstractEntity.h"
#include "sdk/shop/IShopItem.h"

#include <string>

class ContentJson;

class MapTheme : public sdk::AbstractEntity, public sdk::IGameItem, public sdk::IShopItem {
public:
    MapThemeEnum Type = MapThemeEnum::Toilet;
    // Resource path of the picture the theme reward popup shows.
    std::string Image;

    // h("MapTheme" + name of Type); the authored Name takes no part.
    std::int32_t Id() const override;
    // Every theme costs one rewarded advertisement.
    sdk::Price Price() const override { return {sdk::Currency::Ads, 1.0f}; }
    bool IsBought() const override { return IsOwned(); }
    bool IsSelected() const override { return IsActivated(); }
    void Bought() override { Own(); }
    void Selected() override { Activate(); }

    static MapTheme FromJson(const ContentJson& json);
};
