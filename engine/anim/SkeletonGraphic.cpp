/*
 * Maps skeleton space to UI local space by one uniform factor: at 100 pixelsPerUnit a bone at
 * (0.5, 1) lands on (50, 100), with no shift or flip.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

glm::mat3 SkeletonGraphic::SkeletonToLocal() const {
    return glm::mat3(glm::vec3(pixelsPerUnit, 0, 0), glm::vec3(0, pixelsPerUnit, 0), glm::vec3(0, 0, 1));
}

glm::vec2 SkeletonGraphic::BoneLocalPosition(std::string_view bone) const {
    return player().BonePosition(bone) * pixelsPerUnit;
}

void SkeletonGraphic::VisitFields(FieldVisitor& v) {
    SkeletonComponent::VisitFields(v);
    v.Field("pixelsPerUnit", pixelsPerUnit);
}

}  // namespace engine
