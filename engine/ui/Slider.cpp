/*
 * Holds a value within its limits and mirrors it in the anchors of the fill and the handle. A
 * pointer position becomes a fraction of the track's width on screen, then a value. All changes of
 * the value meet in Set, which clamps, moves the visuals and only then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also rules out a division by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // std::clamp requires its low bound not to exceed the high one, so reversed limits are put in
    // order first.
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(fmt::format("value listener of '{}'", gameObject().Path()), value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::FollowPointer(glm::vec2 screen) {
    // The fill's parent spans the track; without a fill the slider's own rectangle is the track.
    const Transform* track = fillRect ? fillRect->transform().parent() : nullptr;
    const Rect r = track ? UIFrameOf(track->gameObject(), Screen::size()).screenRect()
                         : UIFrameOf(gameObject(), Screen::size()).screenRect();
    const float w = r.max.x - r.min.x;
    // On a track from 100 to 300 a pointer at 150 gives 0.25; with limits 0 and 8 the value
    // becomes 2.
    if (w > 0.0f) SetNormalizedValue(std::clamp((screen.x - r.min.x) / w, 0.0f, 1.0f));
}

void Slider::OnPointerDown(glm::vec2 screen) { FollowPointer(screen); }
void Slider::OnDrag(glm::vec2 screen) { FollowPointer(screen); }

void Slider::VisitFields(FieldVisitor& v) {
    VisitSelectableFields(v);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    float value = value_;
    // Visited after the limits, so that a new value is clamped to the new range; listeners are not
    // called for it.
    v.Field("value", value);
    if (value != value_) SetValueWithoutNotify(value);
}

}  // namespace engine
