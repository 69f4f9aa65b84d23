#pragma once
// The house style every picture is drawn in: a dark rounded outline, a flat fill, a shade on the
// lower right rim and a soft light on the upper left.
#include "Canvas.h"
#include "Rgba.h"
#include "Shape.h"

namespace brimlo::art {

struct Ink {
    Rgba line = Rgba::Hex("#2E2142");  // the outline colour of everything
    float width = 0.035f;              // outline width in units
    float shade = 0.2f;                // darkness of the lower right rim
    float light = 0.28f;               // brightness of the upper left light
    float rim = 0.06f;                 // how far the rims reach in

    Ink Scaled(float f) const {
        Ink i = *this;
        i.width *= f;
        i.rim *= f;
        return i;
    }
    Ink Flat() const {
        Ink i = *this;
        i.shade = i.light = 0.0f;
        return i;
    }
};

// Outline, fill, shade and light of one silhouette.
void DrawPart(Canvas& canvas, const Shape& shape, const Paint& fill, const Ink& ink = {});
// Only the outline band (under a later fill) and only the shading (over an earlier fill).
void DrawOutline(Canvas& canvas, const Shape& shape, const Ink& ink = {});
void DrawShading(Canvas& canvas, const Shape& shape, const Ink& ink = {});
// A line drawn in the outline colour (seams, mouths, stitches).
void DrawLine(Canvas& canvas, const Shape& stroke, const Ink& ink = {}, float opacity = 1.0f);

}  // namespace brimlo::art
