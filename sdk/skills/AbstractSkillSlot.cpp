/*
 * Moves a slot to its next level or reapplies the current one, adding the behaviour before
 * levelling it.
 */
#include "sdk/skills/AbstractSkillSlot.h"

namespace sdk {

void AbstractSkillSlot::IncreaseLevel(engine::GameObject& gameObject) {
    // Comes first so that LevelUpBehavior applies the new level.
    _levelIndex += 1;
    AddBehaviorIfNull(gameObject);
    LevelUpBehavior();
}

void AbstractSkillSlot::LevelUp(engine::GameObject& gameObject) {
    AddBehaviorIfNull(gameObject);
    LevelUpBehavior();
}

}  // namespace sdk
