#pragma once
// Each theme's small sign (a paper roll, a football, a ship's wheel, a paw), and the app's
// wordmark, drawn into any canvas at a centre and size in that canvas's units.
#include "Canvas.h"
#include "Ink.h"

namespace brimlo::art {

void DrawEmblem(Canvas& canvas, int theme, glm::vec2 centre, float size, const Ink& ink);
// "Brimlo" in round strokes, about 5.6 by 1.6 times `height` / 1.6; centred.
void DrawWordmark(Canvas& canvas, glm::vec2 centre, float height);

}  // namespace brimlo::art
