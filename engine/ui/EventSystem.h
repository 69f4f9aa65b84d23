#pragma once
// The pointer against the UI: ray casts, presses, drags and clicks, delivered in the Input phase.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class GameObject;
class Selectable;

class EventSystem {
public:
    // Objects whose graphics (active, enabled, ray cast targets) contain the point, topmost first.
    static std::vector<GameObject*> RaycastAll(glm::vec2 screen);
    // Whether the pointer is over any UI element now.
    static bool IsPointerOverUIObject();
    // The control under the pointer's press, while it is held.
    static Selectable* pressed();
    // Screen pixels the finger travels before a press turns into scrolling the scroll view under it.
    static float& dragThreshold();
    // Whether a scroll view follows the finger now.
    static bool isDragging();

    // One frame of pointer events; runs in the Input phase right after the pointer state updates
    // and before the joysticks (InputOrder). A press on a control claims the press.
    static void Process();
    static void Reset();

private:
    static void FollowDrag(glm::vec2 at);
};

}  // namespace engine
