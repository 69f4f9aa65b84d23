#pragma once
// A component that gives its object skills: it makes their slots through a factory, sets up their
// behaviours and hands them the player input.
#include "engine/core/Component.h"
#include "sdk/input/IInput.h"
#include "sdk/skills/ISkillSlotFactory.h"

#include <memory>

namespace sdk {

class AbstractSkillSystem : public engine::Component {
public:
    virtual ISkillSlotFactory* SkillSlotFactory() const = 0;
    virtual void SetSkillSlotFactory(std::shared_ptr<ISkillSlotFactory> factory) = 0;

    // Creates the slot, adds and levels its behaviour on this object, and passes the input to a
    // behaviour that takes input. Without a factory (or a slot from it) this is an
    // engine::InvalidOperationError.
    std::unique_ptr<AbstractSkillSlot> AttachSkillSlot(ISkill& skill,
                                                       std::shared_ptr<IInput> input = nullptr);
};

}  // namespace sdk
