#include "engine/content/ComponentRegistry.h"
#include "engine/content/EngineComponents.h"

namespace engine {

void RegisterAnimComponents() {}

}  // namespace engine
