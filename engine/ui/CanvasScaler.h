#pragma once
// How big a canvas unit is on this screen: constant, or scaled against a reference resolution.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode mode = Mode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the width, 1 the height; between them the scale is blended logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    // The same for a scaler that scales with the screen size.
    static float ScaleFor(glm::vec2 screen, glm::vec2 referenceResolution, float matchWidthOrHeight);
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
