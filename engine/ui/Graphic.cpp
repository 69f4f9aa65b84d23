/*
 * Ensures the UI system when a graphic awakes, and visits the fields that graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::Awake() { UISystem::Ensure(); }

void Graphic::VisitGraphicFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
