#pragma once
// Base of UI controls the pointer presses: interactable flag, state tints on a target graphic.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }

    // Tints multiplied into the target graphic's colour.
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the state; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;

    // Whether the control follows a drag itself (a slider) rather than leaving it to a scroll view.
    virtual bool followsDrag() const { return false; }

    // Pointer events from the event system, in screen pixels (bottom-left origin).
    virtual void OnPointerDown(glm::vec2 /*screen*/) {}
    virtual void OnDrag(glm::vec2 /*screen*/) {}
    // `over` tells whether the pointer is still over this control.
    virtual void OnPointerUp(glm::vec2 /*screen*/, bool /*over*/) {}

protected:
    void Awake() override;
    void OnDisable() override;
    void VisitSelectableFields(FieldVisitor& v);
    void RefreshTint();

private:
    friend class EventSystem;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
