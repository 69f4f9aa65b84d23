#pragma once
// A character skin: bought means owned, selected means activated; its Name is the skeleton skin.
#include "game/skin/SkinType.h"
#include "sdk/entities/AbstractEntity.h"
#include "sdk/shop/IShopItem.h"

#include <string>

class ContentJson;

class Skin : public sdk::AbstractEntity, public sdk::IGameItem, public sdk::IShopItem {
public:
    SkinType type = SkinType::BOY;
    // Resource path of the shop picture.
    std::string Image;

    // h("Skin" + name of type + Name): a boy and a girl skin of one name differ.
    std::int32_t Id() const override;
    // Every skin costs one rewarded advertisement.
    sdk::Price Price() const override { return {sdk::Currency::Ads, 1.0f}; }
    bool IsBought() const override { return IsOwned(); }
    bool IsSelected() const override { return IsActivated(); }
    void Bought() override { Own(); }
    void Selected() override { Activate(); }

    static Skin FromJson(const ContentJson& json);
};
