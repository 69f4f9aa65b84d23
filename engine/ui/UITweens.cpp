/*
 * Builds tweens from a getter and a setter that share a raw pointer to the target. Both closures
 * capture that pointer by value, so neither depends on the reference parameter after the call
 * returns.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UITweens::AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return Tweens::Vec2(r, [r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; }, to, duration);
}

Tween UITweens::AnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    // Touches y alone, so a change to x made meanwhile is kept.
    return Tweens::Float(r, [r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, to,
                         duration);
}

Tween UITweens::Value(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return Tweens::Float(s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration);
}

}  // namespace engine
