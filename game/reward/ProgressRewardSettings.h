#pragma once
// The authored asset that carries one progress reward.
#include "game/support/OrderedTable.h"
#include "game/reward/ProgressReward.h"
#include "sdk/entities/AbstractEntitySettings.h"

#include <cstdint>

namespace game {

class ProgressRewardSettings : public sdk::AbstractEntitySettings {
public:
    ProgressReward progressReward;

    sdk::IEntity& Entity() override { return progressReward; }
    static ProgressRewardSettings FromJson(const engine::ContentJson& json);
};

// The registry's progress rewards, as whoever creates a reward inventory hands them over: every
// reward by id in authored order, reward id -> order 1..M, and the default one (read when used).
struct ProgressRewardTables {
    const OrderedTable<std::int32_t, ProgressRewardSettings*>& all;
    const OrderedTable<std::int32_t, std::int32_t>& orders;
    ProgressRewardSettings* const& defaultReward;
};

}  // namespace game
