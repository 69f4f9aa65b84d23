#include "engine/ui/UISystem.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SkeletonDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIModuleState.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

// A mask's rectangle (screen pixels, bottom-left origin) as output pixels, top-left origin.
std::optional<ClipRect> ToClipRect(const std::optional<Rect>& clip, float outputHeight) {
    if (!clip) return std::nullopt;
    ClipRect r;
    r.min = {static_cast<int>(std::lround(clip->min.x)), static_cast<int>(std::lround(outputHeight - clip->max.y))};
    r.max = {static_cast<int>(std::lround(clip->max.x)), static_cast<int>(std::lround(outputHeight - clip->min.y))};
    return r;
}

}  // namespace

ComponentList<Canvas>& UISystem::canvases() { return UIModuleState::Get().canvases; }

void UISystem::Ensure() {
    UIModuleState& state = UIModuleState::Get();
    if (state.systemJoined) return;
    state.systemJoined = true;
    // After the pointer state so clicks see this frame's input, before the joysticks so that
    // a press on a control is not also a drag (see InputOrder), and before Update.
    PlayerLoop::AddSystem(LoopPhase::Input, InputOrder::kUI, [] { EventSystem::Process(); }).KeepForProcess();
    Graphics::AddOverlay(100, [](DrawList& out, glm::ivec2 size) {
        const float h = static_cast<float>(size.y);
        Canvas::ForEachElement(glm::vec2(size), [&](GameObject& go, const UIFrame& f, glm::vec2 pivot) {
            // Elements a mask cuts away entirely (list entries scrolled out of view) cost nothing.
            if (!f.Visible()) return;
            out.SetClip(ToClipRect(f.clip, h));
            // Walked in place rather than gathered: a steady frame does not allocate.
            for (Component* c : go.components()) {
                auto* g = dynamic_cast<Graphic*>(c);
                if (g && !c->IsDestroyed() && g->enabled()) g->DrawUI(out, f, h);
            }
            for (Component* c : go.components()) {
                auto* sk = dynamic_cast<SkeletonGraphic*>(c);
                if (!sk || c->IsDestroyed() || !sk->enabled()) continue;
                // The skeleton's local space has its origin at the element's pivot.
                const glm::vec2 at = f.origin + f.scale * f.size * pivot;
                glm::mat3 toPixel(1.0f);
                toPixel[0] = {f.scale.x, 0.0f, 0.0f};
                toPixel[1] = {0.0f, -f.scale.y, 0.0f};
                toPixel[2] = {at.x, h - at.y, 1.0f};
                DrawSkeleton(out, sk->player(), toPixel * sk->SkeletonToLocal());
            }
        });
        out.SetClip(std::nullopt);
    });
}

}  // namespace engine
