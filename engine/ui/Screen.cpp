/*
 * Serves the input module's screen size and a safe area that falls back to the whole screen while
 * UIModuleState holds none.
 */
#include "engine/ui/Screen.h"

#include "engine/input/Input.h"
#include "engine/ui/UIModuleState.h"

#include <optional>
#include <utility>

namespace engine {
namespace {

std::optional<Rect>& Safe() { return UIModuleState::Get().safeArea; }

}  // namespace

glm::vec2 Screen::size() { return Input::screenSize(); }

Rect Screen::safeArea() { return Safe() ? *Safe() : Rect{{0.0f, 0.0f}, size()}; }
void Screen::SetSafeArea(Rect area) { Safe() = area; }
void Screen::ResetSafeArea() { Safe().reset(); }

std::pair<glm::vec2, glm::vec2> Screen::SafeAreaAnchors() {
    const Rect safe = safeArea();
    const glm::vec2 s = size();
    // Without a usable screen size the division below has no meaning, so the anchors span the
    // whole parent.
    if (s.x <= 0.0f || s.y <= 0.0f) return {glm::vec2(0.0f), glm::vec2(1.0f)};
    return {safe.min / s, safe.max / s};
}

}  // namespace engine
