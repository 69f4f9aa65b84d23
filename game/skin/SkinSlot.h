#pragma once
// Attaches a skin to a character object and keeps the object's renderer at hand.
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/skin/Skin.h"
#include "sdk/inventory/AbstractGameItemSlot.h"

namespace game {

// TRenderer is the renderer component the skin is drawn by; the slot only looks it up.
template <class TRenderer>
class BasicSkinSlot : public sdk::AbstractGameItemSlot {
public:
    explicit BasicSkinSlot(Skin& skin) : AbstractGameItemSlot(&skin) {}

    // Caches the object's renderer; none when the object has no such component.
    void AddBehaviorIfNull(engine::GameObject& target) override { _renderer = target.GetComponent<TRenderer>(); }
    void Activate(engine::GameObject&) override {}

    TRenderer* Renderer() const { return _renderer.Get(); }

private:
    engine::Ref<TRenderer> _renderer;
};

// The game's slot: a character's skin is drawn by whichever renderer its object carries.
using SkinSlot = BasicSkinSlot<engine::Renderer>;

}  // namespace game
