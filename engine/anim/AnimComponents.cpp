#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/EngineComponents.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentRegistry::RegisterReferenceType<SkeletonComponent>();
}

}  // namespace engine
