#pragma once
// An orthographic 2D camera: what part of the world fills the screen, and the colour behind it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Camera final : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();

    // Screen points are in pixels with the origin at the bottom left (as pointer input is).
    // The screen is the current render target: the window, or an offscreen capture while it runs.
    glm::vec2 pixelSize() const;
    float aspect() const;
    float pixelsPerUnit() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The visible world rectangle.
    glm::vec2 viewMin() const;
    glm::vec2 viewMax() const;

    void VisitFields(FieldVisitor& v) override;

    // The render target size the conversions use; set by the renderer around a frame.
    static void SetTargetSize(glm::vec2 pixels);
    static void ClearTargetSize();

protected:
    void Awake() override;
};

}  // namespace engine
