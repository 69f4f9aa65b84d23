/*
 * Turns content JSON into settings, rejecting unexpected keys through AllowOnly before
 * ProgressReward::FromJson parses the progressReward entry.
 */
#include "game/reward/ProgressRewardSettings.h"

#include "engine/content/ContentJson.h"

namespace game {

ProgressRewardSettings ProgressRewardSettings::FromJson(const engine::ContentJson& json) {
    json.AllowOnly({"progressReward"});
    ProgressRewardSettings settings;
    settings.progressReward = ProgressReward::FromJson(json["progressReward"]);
    return settings;
}

}  // namespace game
