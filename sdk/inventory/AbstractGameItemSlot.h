#pragma once
// A slot that attaches a game item to a scene object.
#include "sdk/entities/IEntity.h"

namespace engine {
class GameObject;
}

namespace sdk {

class IGameItemSlot {
public:
    virtual ~IGameItemSlot() = default;
    virtual void AttachTo(engine::GameObject& target) = 0;
};

class AbstractGameItemSlot : public IGameItemSlot {
public:
    explicit AbstractGameItemSlot(IGameItem* item) : item_(item) {}
    IGameItem* Item() const { return item_; }

    // Adds what the item needs to the object, then activates it there.
    void AttachTo(engine::GameObject& target) override {
        AddBehaviorIfNull(target);
        Activate(target);
    }
    virtual void AddBehaviorIfNull(engine::GameObject& target) = 0;
    virtual void Activate(engine::GameObject& target) = 0;

protected:
    void SetItem(IGameItem* item) { item_ = item; }

private:
    IGameItem* item_;
};

}  // namespace sdk
