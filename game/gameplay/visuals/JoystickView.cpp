/*
 * Registers a draw callback while the component is enabled and removes it when disabled. On each
 * call the callback reads the floating joystick on the same object, converts its pointer positions
 * to frame pixels and draws two textured squares, the knob after the ring so that it lies on top.
 */
#include "game/gameplay/visuals/JoystickView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

constexpr int kOverlayOrder = 900;  // above the UI canvases

void Disc(engine::DrawList& out, const std::string& texture, glm::vec2 centre, float radius, const engine::Color& color) {
    const engine::Texture* disc = engine::Textures::Get(texture).get();
    out.AddQuad(disc,
                {centre + glm::vec2(-radius, -radius), centre + glm::vec2(radius, -radius),
                 centre + glm::vec2(radius, radius), centre + glm::vec2(-radius, radius)},
                {0, 0}, {1, 1}, engine::Rgba8::From(color));
}

}  // namespace

void JoystickView::VisitFields(engine::FieldVisitor& v) {
    v.Field("ringColor", ringColor);
    v.Field("knobColor", knobColor);
    v.Field("knobShare", knobShare);
    v.Field("ringTexture", ringTexture);
    v.Field("knobTexture", knobTexture);
}

void JoystickView::OnEnable() {
    // The callback holds a Ref and looks the view up on each call, so it draws nothing once the
    // view can no longer be reached.
    engine::Ref<JoystickView> self(this);
    overlay_ = engine::Graphics::AddOverlay(kOverlayOrder, [self](engine::DrawList& out, glm::ivec2 size) {
        JoystickView* view = self.Get();
        if (!view) return;
        const auto* joystick = view->gameObject().GetComponent<engine::FloatingJoystick>();
        if (!joystick || !joystick->visible()) return;
        // Pointer pixels have their origin at the bottom left, the frame's at the top left.
        const glm::vec2 screen = engine::Input::screenSize();
        // Frame pixels per pointer pixel, with the divisor kept at 1 or more. For a 1000x2000
        // screen and a 500x1000 frame the scale is 0.5, and pointer (200, 1500) becomes (100, 250)
        // after the flip.
        const glm::vec2 scale = glm::vec2(size) / glm::max(screen, glm::vec2(1.0f));
        auto toFrame = [&](glm::vec2 p) { return glm::vec2(p.x * scale.x, (screen.y - p.y) * scale.y); };
        // One axis scales the radius, so the discs stay round even if the two scales differ.
        const float range = joystick->handleRange * scale.y;
        Disc(out, view->ringTexture, toFrame(joystick->basePosition()), range, view->ringColor);
        Disc(out, view->knobTexture, toFrame(joystick->handlePosition()), range * view->knobShare, view->knobColor);
    });
}

void JoystickView::OnDisable() {
    engine::Graphics::RemoveOverlay(overlay_);
    overlay_ = 0;
}

}  // namespace game
