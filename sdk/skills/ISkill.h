#pragma once
// A levelled skill.
#include "sdk/skills/ISkillLevel.h"

#include <vector>

namespace sdk {

class ISkill {
public:
    virtual ~ISkill() = default;
    // The levels in authored order; the skill owns them.
    virtual std::vector<const ISkillLevel*> SkillLevels() const = 0;
    virtual const ISkillLevel& GetSkillLevelBy(int levelIndex) const = 0;
};

}  // namespace sdk
