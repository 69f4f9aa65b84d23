/*
 * Empties the renderer and camera lists and touches nothing else.
 */
#include "engine/render/RenderModuleState.h"

namespace engine {

void RenderModuleState::Reset() {
    graphics.renderers.Clear();
    graphics.cameras.Clear();
}

}  // namespace engine
