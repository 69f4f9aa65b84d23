#pragma once
// One skill at one level, attached to a scene object.
#include "sdk/skills/ISkillLevel.h"

namespace engine {
class GameObject;
}

namespace sdk {

class ISkillSlot {
public:
    virtual ~ISkillSlot() = default;
    virtual const ISkillLevel& SkillLevel() const = 0;
    // Raises the level by one and applies it to the object's behaviour.
    virtual void IncreaseLevel(engine::GameObject& gameObject) = 0;
    // Applies the current level again.
    virtual void LevelUp(engine::GameObject& gameObject) = 0;
};

}  // namespace sdk
