/*
 * Builds the outline and rims from grown, shrunk and shifted copies of a silhouette; the outline
 * is a full larger shape, so it must precede the fill.
 */
#include "Ink.h"

namespace brimlo::art {

void DrawOutline(Canvas& canvas, const Shape& shape, const Ink& ink) {
    if (ink.width > 0.0f) canvas.Fill(Grow(shape, ink.width), ink.line);
}

void DrawShading(Canvas& canvas, const Shape& shape, const Ink& ink) {
    // Cutting away a copy shifted up and left leaves a crescent at the lower right; the light
    // reverses this.
    if (ink.shade > 0.0f)
        canvas.Fill(Subtract(shape, Moved(shape, {-ink.rim, ink.rim})), Rgba{0.08f, 0.02f, 0.15f, ink.shade});
    if (ink.light > 0.0f) {
        const Shape inner = Grow(shape, -ink.rim * 0.6f);
        canvas.Fill(Subtract(inner, Moved(inner, {ink.rim * 0.9f, -ink.rim * 0.9f})), Rgba{1, 1, 1, ink.light});
    }
}

void DrawPart(Canvas& canvas, const Shape& shape, const Paint& fill, const Ink& ink) {
    DrawOutline(canvas, shape, ink);
    canvas.Fill(shape, fill);
    DrawShading(canvas, shape, ink);
}

void DrawLine(Canvas& canvas, const Shape& stroke, const Ink& ink, float opacity) { canvas.Fill(stroke, ink.line, opacity); }

}  // namespace brimlo::art
