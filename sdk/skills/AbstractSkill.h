#pragma once
// A skill the player can own: an entity with stored flags and a list of levels.
#include "sdk/entities/AbstractEntity.h"
#include "sdk/skills/ISkill.h"

namespace sdk {

class AbstractSkill : public AbstractEntity, public virtual ISkill {
public:
    std::vector<const ISkillLevel*> SkillLevels() const override = 0;
    // The first level with that index; none is a content error.
    const ISkillLevel& GetSkillLevelBy(int levelIndex) const override;

protected:
    AbstractSkill() = default;
    explicit AbstractSkill(std::string name) : AbstractEntity(std::move(name)) {}
};

}  // namespace sdk
