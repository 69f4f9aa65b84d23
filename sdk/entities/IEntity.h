#pragma once
// Anything the player can own or have in use: a named object with an id and two stored flags.
#include <cstdint>
#include <string>

namespace sdk {

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual std::int32_t Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual bool IsOwned() const = 0;
    virtual bool IsActivated() const = 0;
    virtual void Own() = 0;
    virtual void Activate() = 0;
    virtual void DeActivate() = 0;
};

// Marks entities that can be held in an inventory.
class IGameItem : public virtual IEntity {};

}  // namespace sdk
