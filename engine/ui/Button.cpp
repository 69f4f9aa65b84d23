/*
 * Turns a release over the control, or a direct call, into one click event if its state allows.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !interactable()) return;
    onClick_.Invoke();
}

void Button::OnPointerUp(glm::vec2, bool over) {
    if (over) Press();
}

void Button::VisitFields(FieldVisitor& v) {
    VisitSelectableFields(v);
    v.Field("onClick", onClick_);
}

}  // namespace engine
