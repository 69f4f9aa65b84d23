#pragma once
// The root of a screen-space UI tree, painted over the world in sorting order.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace engine {

class Graphic;

class Canvas final : public Component {
public:
    int sortingOrder = 0;

    // True when no ancestor carries a canvas: such a canvas spans the whole screen.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (from a CanvasScaler on this object, else 1).
    float scaleFactor(glm::vec2 screen) const;
    UIFrame RootFrame(glm::vec2 screen) const;

    // Visits the active, enabled graphics of every root canvas in painting order (back to front),
    // with each graphic's frame on a screen of this size.
    static void ForEachGraphic(glm::vec2 screen, const std::function<void(Graphic&, const UIFrame&)>& fn);
    // Every active element in painting order with its frame and pivot (0..1 of its rectangle).
    static void ForEachElement(glm::vec2 screen,
                               const std::function<void(GameObject&, const UIFrame&, glm::vec2 pivot)>& fn);

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace engine
