#pragma once
// One level of a skill, known by its index (levels count from 1).
namespace sdk {

class ISkillLevel {
public:
    virtual ~ISkillLevel() = default;
    virtual int Index() const = 0;
};

}  // namespace sdk
