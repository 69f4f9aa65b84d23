/*
 * Reports the Input screen size as its own output size; each submitted frame raises a counter and
 * overwrites the tallies of the one before.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"

namespace engine {

glm::ivec2 NullRenderBackend::OutputSize() const { return glm::ivec2(Input::screenSize()); }

void NullRenderBackend::Submit(const DrawList& frame) {
    ++frames;
    lastCommands = frame.commands.size();
    lastTriangles = frame.triangleCount();
    lastTexts = frame.texts.size();
    lastClear = frame.clearColor;
}

}  // namespace engine
