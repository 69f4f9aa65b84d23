/*
 * Registers the two skeleton players under their authored names, their common base as a reference
 * type, and SkeletonData::LoadResource as the loader for the .json extension.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentRegistry::RegisterReferenceType<SkeletonComponent>();
    Resources::RegisterLoader<SkeletonData>({".json"}, &SkeletonData::LoadResource);
}

}  // namespace engine
