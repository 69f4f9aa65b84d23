/*
 * Converts between world units and pixels for an orthographic view centred on the camera's
 * position. Every conversion goes through pixelSize, which prefers the target size held in the
 * render module's state and falls back to the input screen size. Graphics sets that target around
 * a frame build, so a result can differ inside and outside one.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderModuleState.h"

#include "engine/core/ComponentList.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"

#include <optional>

namespace engine {
namespace {

std::optional<glm::vec2>& Target() { return RenderModuleState::Get().cameraTargetSize; }

}  // namespace

void Camera::Awake() {
    Graphics::EnsureSystem();
    Graphics::cameras().Add(this);
}

// The first enabled camera is kept as a fallback while the walk looks for a tagged one, so a
// tagged camera wins wherever it stands in the list.
Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Graphics::cameras().ForEach([&](Camera& c) {
        if (!c.isActiveAndEnabled()) return;
        if (!first) first = &c;
        if (!tagged && c.CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : first;
}

void Camera::SetTargetSize(glm::vec2 pixels) { Target() = pixels; }
void Camera::ClearTargetSize() { Target().reset(); }

glm::vec2 Camera::pixelSize() const { return Target() ? *Target() : Input::screenSize(); }
float Camera::aspect() const {
    const glm::vec2 s = pixelSize();
    // A target of zero height gives 1 instead of a division by zero.
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}
float Camera::pixelsPerUnit() const {
    // For a 600 pixel high target and orthographicSize 5 this is 600 / 10 = 60 pixels per unit.
    return orthographicSize > 0.0f ? pixelSize().y / (2.0f * orthographicSize) : 1.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    const glm::vec2 half = pixelSize() * 0.5f;
    // With an 800x600 target at 60 pixels per unit, a point one unit right of the eye lands at x =
    // 60 + 400 = 460. The z is the plain offset from the eye, which ScreenToWorldPoint adds back.
    return {(world.x - eye.x) * ppu + half.x, (world.y - eye.y) * ppu + half.y, world.z - eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    const glm::vec2 half = pixelSize() * 0.5f;
    return {(screen.x - half.x) / ppu + eye.x, (screen.y - half.y) / ppu + eye.y, screen.z + eye.z};
}

glm::vec2 Camera::viewMin() const {
    return glm::vec2(transform().position()) - glm::vec2(orthographicSize * aspect(), orthographicSize);
}
glm::vec2 Camera::viewMax() const {
    return glm::vec2(transform().position()) + glm::vec2(orthographicSize * aspect(), orthographicSize);
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    // Checked after the visit, so that a value the visitor has just written is the one tested.
    limits::RequireLength("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
