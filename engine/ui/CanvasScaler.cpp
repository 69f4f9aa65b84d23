/*
 * Computes the screen pixels per canvas unit, either as a fixed factor or by blending the width
 * and height ratios to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (mode == Mode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screen.x <= 0.0f || screen.y <= 0.0f)
        return scaleFactor;
    return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: width at 2x and height at 0.5x with a match
    // of 0.5 give 1 + (-1 - 1) * 0.5 = 0, so a scale of 1, where a plain average gives 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

}  // namespace engine
