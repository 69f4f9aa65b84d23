#pragma once
// Makes the slot that fits a skill.
#include "sdk/skills/AbstractSkillSlot.h"

#include <memory>

namespace sdk {

class ISkillSlotFactory {
public:
    virtual ~ISkillSlotFactory() = default;
    virtual std::unique_ptr<AbstractSkillSlot> CreateSkillSlotFor(ISkill& skill) = 0;
};

}  // namespace sdk
