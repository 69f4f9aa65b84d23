#pragma once
// A control that raises its click event when pressed and released over it.
#include "engine/core/AuthoredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    // Content binds actions to it ("onClick" in a template); code adds listeners with AddListener.
    AuthoredEvent& onClick() { return onClick_; }
    // Clicks as a pointer tap would: only when active, enabled and interactable.
    void Press();

    void OnPointerUp(glm::vec2 screen, bool over) override;
    void VisitFields(FieldVisitor& v) override;

private:
    AuthoredEvent onClick_{this, "onClick"};
};

}  // namespace engine
