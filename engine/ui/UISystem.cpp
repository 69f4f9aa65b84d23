#include "engine/ui/UISystem.h"

#include "engine/core/PlayerLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace engine {

ComponentList<Canvas>& UISystem::canvases() {
    static ComponentList<Canvas> list;
    return list;
}

void UISystem::Ensure() {
    static const bool registered = [] {
        // After the pointer state (order 0) so clicks see this frame's input, before Update.
        PlayerLoop::AddSystem(LoopPhase::Input, 10, [] { EventSystem::Process(); },
                              [] {
                                  EventSystem::Reset();
                                  canvases().Clear();
                                  Screen::ResetSafeArea();
                              });
        Graphics::AddOverlay(100, [](DrawList& out, glm::ivec2 size) {
            const float h = static_cast<float>(size.y);
            Canvas::ForEachGraphic(glm::vec2(size), [&](Graphic& g, const UIFrame& f) { g.DrawUI(out, f, h); });
        });
        return true;
    }();
    (void)registered;
}

}  // namespace engine
