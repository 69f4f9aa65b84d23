/*
 * Places a skeleton player in the world: waking adds it to the module's shared list, and the
 * object's transform carries skeleton space into world space.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimModuleState.h"
#include "engine/core/GameObject.h"

namespace engine {

ComponentList<SkeletonAnimation>& SkeletonAnimation::all() { return AnimModuleState::Get().skeletonAnimations; }

void SkeletonAnimation::Awake() {
    // The base goes first, so the player has its data before it is listed.
    SkeletonComponent::Awake();
    all().Add(this);
}

glm::mat4 SkeletonAnimation::SkeletonToWorld() const { return transform().localToWorldMatrix(); }

glm::vec3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    return transform().TransformPoint(glm::vec3(player().BonePosition(bone), 0.0f));
}

}  // namespace engine
