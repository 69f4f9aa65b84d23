#include "game/reward/ProgressRewardSettings.h"

#include "game/resources/ContentJson.h"

namespace game {

ProgressRewardSettings ProgressRewardSettings::FromJson(const ContentJson& json) {
    json.AllowOnly({"progressReward"});
    ProgressRewardSettings settings;
    settings.progressReward = ProgressReward::FromJson(json["progressReward"]);
    return settings;
}

}  // namespace game
