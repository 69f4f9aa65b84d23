/*
 * Intersects an object's screen rectangle with the clip its frame inherited, so nested masks can
 * only narrow it.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RectMask::Apply(const GameObject& object, UIFrame& frame) {
    const RectMask* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->enabled()) return;
    Rect r = frame.screenRect();
    if (frame.clip) {
        r.min = glm::max(r.min, frame.clip->min);
        // Clamped to r.min, so masks that do not overlap give an empty rectangle, never an
        // inverted one.
        r.max = glm::max(r.min, glm::min(r.max, frame.clip->max));
    }
    frame.clip = r;
}

}  // namespace engine
