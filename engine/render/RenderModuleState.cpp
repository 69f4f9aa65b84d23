#include "engine/render/RenderModuleState.h"

namespace engine {

RenderModuleState& RenderModuleState::Get() {
    static RenderModuleState state;
    return state;
}

void RenderModuleState::Reset() {
    graphics.renderers.Clear();
    graphics.cameras.Clear();
}

}  // namespace engine
