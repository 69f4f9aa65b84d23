/*
 * Disables the object's image and button whenever the component is enabled, and a coroutine turns
 * them back on after delayTime seconds. With the default of 3.0 the button answers three seconds
 * after it appears.
 */
#include "game/ui/CancleButtonBehavior.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void CancleButtonBehavior::VisitFields(engine::FieldVisitor& v) { v.Field("delayTime", delayTime); }

void CancleButtonBehavior::OnEnable() {
    // Disabled before the coroutine starts, so the button takes no tap during the wait.
    DisableButton();
    StartCoroutine(EnableAfterDelay());
}

void CancleButtonBehavior::DisableButton() {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetInteractable(false);
}

engine::Coroutine CancleButtonBehavior::EnableAfterDelay() {
    co_await engine::WaitForSeconds(delayTime);
    // Both components are looked up again after the wait, and either may be absent without
    // affecting the other.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetInteractable(true);
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
}

}  // namespace game
