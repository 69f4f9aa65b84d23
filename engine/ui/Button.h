#pragma once
// A control that calls its click listeners when pressed and released over it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    UIEvent<>& onClick() { return onClick_; }
    // Clicks as the pointer would, when active, enabled and interactable.
    void Click();

    void OnPointerUp(glm::vec2 screen, bool over) override;
    void VisitFields(FieldVisitor& v) override { VisitSelectableFields(v); }

private:
    UIEvent<> onClick_;
};

}  // namespace engine
