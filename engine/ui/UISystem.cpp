#include "engine/ui/UISystem.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SkeletonDrawing.h"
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
        // After the pointer state (order 0) so clicks see this frame's input, and before the
        // joysticks (order 10) so that a press a control took is not also theirs.
        PlayerLoop::AddSystem(LoopPhase::Input, 5, [] { EventSystem::Process(); },
                              [] {
                                  EventSystem::Reset();
                                  canvases().Clear();
                                  Screen::ResetSafeArea();
                              });
        Graphics::AddOverlay(100, [](DrawList& out, glm::ivec2 size) {
            const float h = static_cast<float>(size.y);
            Canvas::ForEachElement(glm::vec2(size), [&](GameObject& go, const UIFrame& f, glm::vec2 pivot) {
                for (Graphic* g : go.GetComponents<Graphic>())
                    if (g->enabled()) g->DrawUI(out, f, h);
                for (SkeletonGraphic* sk : go.GetComponents<SkeletonGraphic>()) {
                    if (!sk->enabled()) continue;
                    // The skeleton's local space has its origin at the element's pivot.
                    const glm::vec2 at = f.origin + f.scale * f.size * pivot;
                    glm::mat3 toPixel(1.0f);
                    toPixel[0] = {f.scale.x, 0.0f, 0.0f};
                    toPixel[1] = {0.0f, -f.scale.y, 0.0f};
                    toPixel[2] = {at.x, h - at.y, 1.0f};
                    DrawSkeleton(out, sk->player(), toPixel * sk->SkeletonToLocal());
                }
            });
        });
        return true;
    }();
    (void)registered;
}

}  // namespace engine
