#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !interactable()) return;
    onClick_.Invoke(fmt::format("click listener of '{}'", gameObject().Path()));
}

void Button::OnPointerUp(glm::vec2, bool over) {
    if (over) Click();
}

}  // namespace engine
