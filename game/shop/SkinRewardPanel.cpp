/*
 * Exposes the panel's one template reference to a field visitor under its content name.
 */
#include "game/shop/SkinRewardPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"

namespace game {

void SkinRewardPanel::VisitFields(engine::FieldVisitor& v) { v.Field("shopItemSlotPrefab", shopItemSlotPrefab_); }

}  // namespace game
