#pragma once
// The world form of a skeletal animation player: skeleton units are world units, posed under the
// object's transform.
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentList.h"

#include <glm/glm.hpp>

namespace engine {

class SkeletonAnimation final : public SkeletonComponent {
public:
    // Skeleton space to world space.
    glm::mat4 SkeletonToWorld() const;
    glm::vec3 BoneWorldPosition(std::string_view bone) const;

    // Every awake instance, in the order they woke: the renderer paints from it each frame
    // without searching the scenes.
    static ComponentList<SkeletonAnimation>& all();

protected:
    void Awake() override;
};

}  // namespace engine
