#pragma once
// The authored asset that carries one progress reward.
#include "game/reward/ProgressReward.h"
#include "sdk/entities/AbstractEntitySettings.h"

namespace game {

class ProgressRewardSettings : public sdk::AbstractEntitySettings {
public:
    ProgressReward progressReward;

    sdk::IEntity& Entity() override { return progressReward; }
    static ProgressRewardSettings FromJson(const engine::ContentJson& json);
};

}  // namespace game
