#pragma once
// A character skin sold in the shop; its Name is the skeleton skin.
#include "game/skin/SkinType.h"
#include "sdk/shop/AbstractShopEntity.h"

#include <string>

namespace engine {
class ContentJson;
}  // namespace engine

namespace game {

class Skin : public sdk::AbstractShopEntity {
public:
    SkinType type = SkinType::BOY;
    // Resource path of the shop picture.
    std::string Image;

    // h("Skin" + name of type + Name): a boy and a girl skin of one name differ.
    std::int32_t Id() const override;
    // Every skin costs one rewarded advertisement.
    sdk::Price Price() const override { return {sdk::Currency::Ads, 1.0f}; }

    static Skin FromJson(const engine::ContentJson& json);
};

}  // namespace game
