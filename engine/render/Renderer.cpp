/*
 * Ensures the render system exists, then lists the renderer for drawing.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Graphics.h"

namespace engine {

void Renderer::Awake() {
    Graphics::EnsureSystem();
    Graphics::renderers().Add(this);
}

}  // namespace engine
