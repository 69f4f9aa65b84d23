#pragma once
// Where a frame's draw list goes: a window, an offscreen surface, or nowhere (headless).
#include <glm/glm.hpp>

namespace engine {

class DrawList;

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // The size frames are built for, in pixels.
    virtual glm::ivec2 OutputSize() const = 0;
    // Clears with the list's colour, paints its commands in order and shows the result.
    virtual void Submit(const DrawList& frame) = 0;
};

}  // namespace engine
