#pragma once
// The base of a skill's levels: an authored index.
#include "sdk/skills/ISkillLevel.h"

namespace sdk {

class AbstractSkillLevel : public ISkillLevel {
public:
    int Index() const override { return _index; }

protected:
    AbstractSkillLevel() = default;
    explicit AbstractSkillLevel(int index) : _index(index) {}
    // For concrete levels to check their authored numbers with.
    static bool MustBePositive(int value) { return value > 0; }

    int _index = 0;
};

}  // namespace sdk
