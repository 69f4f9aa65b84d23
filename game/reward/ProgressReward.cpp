/*
 * Builds a reward from its JSON object and derives its id by hashing a fixed prefix and its name,
 * so renaming a reward changes its id.
 */
#include "game/reward/ProgressReward.h"

#include "engine/content/ContentJson.h"
#include "sdk/entities/EntityId.h"

namespace game {

std::int32_t ProgressReward::Id() const { return sdk::EntityIdHash("ProgressReward" + Name()); }

ProgressReward ProgressReward::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"Name", "Price", "RewardImage", "Order", "Theme"});
    ProgressReward reward;
    reward.SetName(json["Name"].String());
    reward.Price = json["Price"].Int();
    if (reward.Price <= 0) json["Price"].Fail("a reward must cost at least one win point");
    // An absent optional member keeps the default from the class: an empty image path, order 0 and
    // the Toilet theme.
    if (auto v = json.Optional("RewardImage")) reward.RewardImage = v->String();
    if (auto v = json.Optional("Order")) reward.Order = v->Int();
    if (auto v = json.Optional("Theme")) reward.Theme = v->Enum<MapThemeEnum>(MapThemeCount);
    return reward;
}

}  // namespace game
