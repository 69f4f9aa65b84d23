/*
 * Turns a skill into a slot ready for use on this object: the factory makes it, its behaviour is
 * added and levelled, and input is handed over last.
 */
#include "sdk/skills/AbstractSkillSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "sdk/input/IHasInput.h"

namespace sdk {

std::unique_ptr<AbstractSkillSlot> AbstractSkillSystem::AttachSkillSlot(ISkill& skill,
                                                                        std::shared_ptr<IInput> input) {
    ISkillSlotFactory* factory = SkillSlotFactory();
    if (!factory) throw engine::InvalidOperationError("the skill system on " + gameObject().name() + " has no slot factory");
    std::unique_ptr<AbstractSkillSlot> slot = factory->CreateSkillSlotFor(skill);
    if (!slot) throw engine::InvalidOperationError("the slot factory made no slot for a skill on " + gameObject().name());
    slot->AddBehaviorIfNull(gameObject());
    slot->LevelUpBehavior();
    // A null SkillBehavior() casts to null as well, so a slot without a behaviour, or with one
    // that takes no input, is still returned.
    if (input)
        if (auto* takesInput = dynamic_cast<IHasInput*>(slot->SkillBehavior())) takesInput->SetInput(std::move(input));
    return slot;
}

}  // namespace sdk
