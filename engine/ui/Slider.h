#pragma once
// A horizontal control over a value from min to max; its fill and handle follow the value.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Stretched from the left edge to the value.
    Ref<RectTransform> fillRect;
    // Anchored at the value.
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamped to [min, max]; listeners hear of a change only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    bool followsDrag() const override { return true; }
    void OnPointerDown(glm::vec2 screen) override;
    void OnDrag(glm::vec2 screen) override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    void Set(float value, bool notify);
    void FollowPointer(glm::vec2 screen);
    float value_ = 0.0f;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
