#pragma once
// The base of skill slots: the skill, its current level, and the behaviour component that carries
// the skill on a scene object.
#include "sdk/skills/ISkill.h"
#include "sdk/skills/ISkillSlot.h"

namespace engine {
class Component;
}

namespace sdk {

class AbstractSkillSlot : public ISkillSlot {
public:
    static constexpr int DEFAULT_LEVEL_INDEX = 1;

    // The skill is authored data that outlives the slot.
    AbstractSkillSlot(ISkill& skill, int levelIndex) : _skill(&skill), _levelIndex(levelIndex) {}

    ISkill& Skill() const { return *_skill; }
    // Looked up on every read, so that it follows the level index.
    const ISkillLevel& SkillLevel() const override { return _skill->GetSkillLevelBy(_levelIndex); }
    void IncreaseLevel(engine::GameObject& gameObject) override;
    void LevelUp(engine::GameObject& gameObject) override;

    // The behaviour component that carries the skill; none before it was added or once destroyed.
    virtual engine::Component* SkillBehavior() const = 0;
    // Adds the behaviour component to the object unless it already has one.
    virtual void AddBehaviorIfNull(engine::GameObject& gameObject) = 0;
    // Applies the current level to the behaviour.
    virtual void LevelUpBehavior() = 0;

private:
    ISkill* _skill;

protected:
    int _levelIndex;
};

}  // namespace sdk
