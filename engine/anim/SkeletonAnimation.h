#pragma once
// The world form of a skeletal animation player: skeleton units are world units, posed under the
// object's transform.
#include "engine/anim/SkeletonComponent.h"

#include <glm/glm.hpp>

namespace engine {

class SkeletonAnimation final : public SkeletonComponent {
public:
    // Skeleton space to world space.
    glm::mat4 SkeletonToWorld() const;
    glm::vec3 BoneWorldPosition(std::string_view bone) const;
};

}  // namespace engine
