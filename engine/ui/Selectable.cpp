/*
 * Keeps a control's tint in step with its interactable and pressed flags; disabled wins over
 * pressed, and pressed over normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Selectable::Awake() {
    UISystem::Ensure();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // A control switched off in mid-press must not still count as pressed when it is switched on
    // again.
    if (!value) pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get()) g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::VisitSelectableFields(FieldVisitor& v) {
    bool interactable = interactable_;
    v.Field("interactable", interactable);
    // Goes through the setter so that switching off also ends a press.
    if (interactable != interactable_) SetInteractable(interactable);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("targetGraphic", targetGraphic);
    // Colours or the target may have changed while the flag did not, so the tint is applied again
    // regardless.
    RefreshTint();
}

}  // namespace engine
