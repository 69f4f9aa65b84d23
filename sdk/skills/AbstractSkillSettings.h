#pragma once
// An authored settings asset that carries one skill.
#include "sdk/skills/AbstractSkill.h"

namespace sdk {

class AbstractSkillSettings {
public:
    virtual ~AbstractSkillSettings() = default;
    virtual AbstractSkill& Skill() = 0;
};

}  // namespace sdk
