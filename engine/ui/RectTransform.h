#pragma once
// A UI element's rectangle: anchors in its parent's rectangle, pivot, anchored position and size.
#include "engine/core/Component.h"
#include "engine/ui/Screen.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class GameObject;

// Where an element's rectangle lies on the screen: its bottom-left corner, the screen pixels per
// local unit along each axis (canvas scale times the local scales on the way), and its size in
// local units; the rectangle its masks cut it to, its pivot and its own turn.
struct UIFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};
    // The intersection of the masks (RectMask) on the way; none when no mask cuts it.
    std::optional<Rect> clip;
    glm::vec2 pivot{0.5f, 0.5f};
    // The element's own rotation about z in degrees: it turns the element's image about the pivot
    // (its rectangle, its children and the pointer's hits stay upright).
    float angle = 0.0f;

    Rect screenRect() const { return {origin, origin + scale * size}; }
    glm::vec2 pivotPoint() const { return origin + scale * size * pivot; }
    // Whether the point is on the element and inside its masks.
    bool Hits(glm::vec2 screen) const { return screenRect().Contains(screen) && (!clip || clip->Contains(screen)); }
    // Whether some of it can be seen: it is not cut away entirely.
    bool Visible() const;
};

// Layout reads these fields, not the Transform's position: move UI with anchoredPosition (or its
// tween); the Transform's local scale does apply, about the pivot.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point, in the parent's units.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Size minus the anchors' span.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors to the screen's safe area (the rectangle should span its full-screen parent).
    void FitToSafeArea();

    // This element's frame inside its parent's frame (the object's local scale applies about the pivot).
    UIFrame FrameIn(const UIFrame& parent) const;
    // The size in local units, and the rectangle on the current screen (pixels, bottom-left origin).
    glm::vec2 rectSize() const;
    Rect ScreenRect() const;

    void VisitFields(FieldVisitor& v) override;
};

// The frame of any object: a root canvas spans the screen; an object without a RectTransform
// shares its parent's frame; an object under no canvas gets the screen at scale 1.
UIFrame UIFrameOf(const GameObject& object, glm::vec2 screen);

}  // namespace engine
