#pragma once
// Base of UI elements that paint into their rectangle and can catch the pointer.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class DrawList;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer ray cast can hit it.
    bool raycastTarget = true;

    // A control's state tint (pressed, disabled), multiplied into the colour when drawn.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

    // Paints into the frame; `outputHeight` turns bottom-left screen y into draw-list rows.
    virtual void DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) = 0;

protected:
    void Awake() override;
    void VisitGraphicFields(FieldVisitor& v);

private:
    Color tint_ = Color::White();
};

}  // namespace engine
