#pragma once
// The expressions every skin shares (eyes, brows, mouths, tears, dizzy stars), the emoji bubble
// with its icons, and the things a character holds (the paper roll, the football).
#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace brimlo::art {

struct NamedPicture {
    std::string name;
    Canvas picture;
};

std::vector<NamedPicture> DrawEyes();     // head bone
std::vector<NamedPicture> DrawBrows();    // head bone
std::vector<NamedPicture> DrawMouths();   // head bone
std::vector<NamedPicture> DrawFaceFx();   // head bone: tears, sweat, blush
Canvas DrawDizzyStars();                  // the halo bone above the head
Canvas DrawBubble();                      // the bubble bone
std::vector<NamedPicture> DrawBubbleIcons();
Canvas DrawHeldRoll();                    // the paper bone in the front hand
Canvas DrawHeldBall();                    // the ball bone

}  // namespace brimlo::art
