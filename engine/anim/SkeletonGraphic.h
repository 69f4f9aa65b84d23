#pragma once
// The UI form of a skeletal animation player: the same player, posed in the local space of its UI
// element, pixelsPerUnit UI units to a skeleton unit.
#include "engine/anim/SkeletonComponent.h"

#include <glm/glm.hpp>

namespace engine {

class SkeletonGraphic final : public SkeletonComponent {
public:
    float pixelsPerUnit = 100.0f;

    // Skeleton space to the element's local UI space.
    glm::mat3 SkeletonToLocal() const;
    glm::vec2 BoneLocalPosition(std::string_view bone) const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
