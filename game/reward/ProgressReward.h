#pragma once
// A goal priced in win points; won levels fill the bar toward it.
#include "game/theme/MapThemeEnum.h"
#include "sdk/entities/AbstractEntity.h"

#include <string>

namespace engine {
class ContentJson;
}  // namespace engine

namespace game {

class ProgressReward : public sdk::AbstractEntity, public sdk::IGameItem {
public:
    // Win points needed to claim the reward.
    int Price = 0;
    // Resource path of the picture beside the progress bar.
    std::string RewardImage;
    // Authored and carried; the sequence follows the reward order table instead.
    int Order = 0;
    MapThemeEnum Theme = MapThemeEnum::Toilet;

    // h("ProgressReward" + Name).
    std::int32_t Id() const override;

    static ProgressReward FromJson(const engine::ContentJson& json);
};

}  // namespace game
