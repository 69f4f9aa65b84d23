#pragma once
// Hooks the UI into the frame: pointer events in the Input phase, canvases painted over the world.
#include "engine/core/ComponentList.h"

namespace engine {

class Canvas;

class UISystem {
public:
    // Registers the systems once per process; UI components call it when they wake.
    static void Ensure();
    static ComponentList<Canvas>& canvases();
};

}  // namespace engine
