#pragma once
// Holds the template of a skin entry for a screen that rewards a skin; it does nothing itself.
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class ObjectTemplate;
}

namespace game {

class SkinRewardPanel : public engine::Component {
public:
    const std::shared_ptr<const engine::ObjectTemplate>& slotPrefab() const { return shopItemSlotPrefab_; }
    void VisitFields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<const engine::ObjectTemplate> shopItemSlotPrefab_;
};

}  // namespace game
