#pragma once
// Where the camera looks so that a level is seen whole and clear of the screen's controls: the
// walls between the top bar and the banner inside the safe area, and no character, goal, obstacle
// or fire point under any control.
#include "engine/ui/Screen.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A world-space box.
struct WorldBox {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
};

struct FramingInput {
    glm::vec2 screen{0.0f};   // pixels
    engine::Rect safeArea;    // pixels, bottom-left origin
    float bannerTop = 0.0f;   // pixels from the bottom kept for the banner
    // Rectangles of the controls over the level (pixels); those along the top edge form the top bar.
    std::span<const engine::Rect> controls;
    WorldBox walls;
    // What must never be under a control: characters, goals, obstacles (over their whole
    // movement) and the thrower's fire point.
    std::span<const WorldBox> keep;
    float marginPixels = 8.0f;
};

struct CameraFrame {
    glm::vec2 center{0.0f};
    float orthographicSize = 0.0f;  // half the visible height in world units
    bool clear = false;             // whether nothing that must be seen is under a control
};

// The screen rectangle of a world box under this frame.
engine::Rect ScreenRectOf(const WorldBox& box, const CameraFrame& frame, glm::vec2 screen);

// The largest view of the walls that fits between the top bar and the banner inside the safe
// area, zoomed out a step at a time while something that must be seen is under a control. A
// frame with no size when the screen or the walls are empty.
CameraFrame FrameLevel(const FramingInput& input);

// The level's boxes: its walls (the tile maps' occupied cells) and what must be seen (every
// collider but the walls', a moving plate over its whole travel, the thrower's fire point).
void CollectLevelBoxes(const engine::GameObject& level, WorldBox& walls, std::vector<WorldBox>& keep);

}  // namespace game
