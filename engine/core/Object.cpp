/*
 * Stores engine objects in reusable slots and tells live handles from stale ones by index and
 * generation. Destruction has two steps: MarkDestroyed makes the object read as absent, and Free
 * later deletes it and opens the slot for Place.
 */
#include "engine/core/Object.h"

#include "engine/core/CoreModuleState.h"

#include <cassert>

namespace engine {

ObjectRegistry& ObjectRegistry::Get() { return CoreModuleState::Get().objects; }

std::uint32_t ObjectRegistry::Place(std::unique_ptr<Object> object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Slot 0 stays empty so that a default handle never names an object.
        if (slots_.empty()) slots_.emplace_back();
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    object->index_ = index;
    object->generation_ = slot.generation;
    slot.object = std::move(object);
    slot.alive = true;
    ++live_;
    return index;
}

void ObjectRegistry::MarkDestroyed(std::uint32_t index) {
    assert(index < slots_.size() && "MarkDestroyed: no such object slot");
    // The object itself stays, so GetEvenIfDestroyed still reaches it until Free.
    slots_[index].alive = false;
}

void ObjectRegistry::Free(std::uint32_t index) {
    assert(index < slots_.size() && slots_[index].object && "Free: slot holds no object");
    Slot& slot = slots_[index];
    // Move out first: the destructor may look objects up in the registry.
    std::unique_ptr<Object> dying = std::move(slot.object);
    slot.alive = false;
    ++slot.generation;
    // Generation 0 belongs to null handles, so the wrap after 4294967295 skips to 1.
    if (slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --live_;
    // By now the slot reads as absent, so a handle to this object gives null inside its
    // destructor.
    dying.reset();
}

void ObjectRegistry::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object) Free(i);
}

bool Object::IsDestroyed() const {
    const auto* slot = ObjectRegistry::Get().At(index_);
    return !slot || slot->generation != generation_ || !slot->alive;
}

}  // namespace engine
