#pragma once
// Tweens of UI values: a rect transform's anchored position and a slider's value.
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class Slider;

class UITweens {
public:
    static Tween AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
    static Tween AnchorPosY(RectTransform& rect, float to, float duration);
    // Sets the value as a drag would: value listeners hear every step.
    static Tween Value(Slider& slider, float to, float duration);
};

}  // namespace engine
