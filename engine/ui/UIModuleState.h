#pragma once
// The UI module's process-wide state: the canvases that are awake, the press and drag the event
// system follows, the drag threshold, the safe area the app set, whether the UI is in the player
// loop, and the list of root canvases a steady frame reuses. ResetEngine lets go of the press and
// the drag, forgets the canvases and the safe area; the threshold outlives a reset.
#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <vector>

namespace engine {

struct UIModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static UIModuleState& Get() {
        static UIModuleState state;
        return state;
    }
    void Reset();

    // The scroll view under the press, and whether the finger has moved far enough to drag it.
    struct DragState {
        Ref<ScrollRect> target;
        glm::vec2 downAt{0.0f};
        bool dragging = false;
    };

    ComponentList<Canvas> canvases;
    Ref<Selectable> pressed;
    DragState drag;
    float dragThreshold = 10.0f;
    std::optional<Rect> safeArea;
    bool systemJoined = false;
    std::vector<Canvas*> rootCanvases;  // kept from visit to visit; a nested visit has its own
    bool rootCanvasesInUse = false;
};

}  // namespace engine
