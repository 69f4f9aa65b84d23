#pragma once
// Base of components that paint into the world: they draw in increasing sorting order.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class DrawList;

// Maps world units to output pixels (origin at the top left) for one camera and target size.
struct RenderView {
    glm::vec2 eye{0.0f};
    float pixelsPerUnit = 100.0f;
    glm::vec2 size{0.0f};
    glm::vec2 ToPixel(glm::vec2 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + size.x * 0.5f, size.y * 0.5f - (world.y - eye.y) * pixelsPerUnit};
    }
};

class Renderer : public Component {
public:
    int sortingOrder = 0;

    virtual void Draw(DrawList& out, const RenderView& view) = 0;

protected:
    void Awake() override;
};

}  // namespace engine
