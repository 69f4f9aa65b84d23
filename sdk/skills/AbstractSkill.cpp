/*
 * Finds a level by comparing its own index, not its list position, and skips null entries in the
 * list.
 */
#include "sdk/skills/AbstractSkill.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace sdk {

const ISkillLevel& AbstractSkill::GetSkillLevelBy(int levelIndex) const {
    for (const ISkillLevel* level : SkillLevels())
        if (level && level->Index() == levelIndex) return *level;
    throw engine::ContentError(fmt::format("skill {} has no level {}", Name(), levelIndex));
}

}  // namespace sdk
