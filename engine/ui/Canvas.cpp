/*
 * Walks the UI tree of each active root canvas, parents before children, handing a callback each
 * active element with its resolved frame. A walk starts from RootFrame, which converts the screen
 * size to canvas units, and derives a new frame at each RectTransform below it. Canvases join a
 * shared registry in Awake; each walk filters the roots out of it and sorts them into a list held
 * in UIModuleState, which a nested walk must not reuse.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIModuleState.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using ElementFn = std::function<void(GameObject&, const UIFrame&, glm::vec2 pivot)>;

// The root's own RectTransform is ignored because its frame already spans the screen. A child
// without a RectTransform takes over its parent's frame and pivot unchanged, and an inactive
// object prunes its whole subtree.
void Visit(GameObject& go, const UIFrame& parent, glm::vec2 pivot, bool root, const ElementFn& fn) {
    if (!go.activeInHierarchy()) return;
    const RectTransform* rt = root ? nullptr : go.GetComponent<RectTransform>();
    UIFrame frame = rt ? rt->FrameIn(parent) : parent;
    RectMask::Apply(go, frame);
    if (rt) pivot = rt->pivot;
    fn(go, frame, pivot);
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), frame, pivot, false, fn);
}

}  // namespace

void Canvas::Awake() {
    UISystem::Ensure();
    UISystem::canvases().Add(this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor(glm::vec2 screen) const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
}

UIFrame Canvas::RootFrame(glm::vec2 screen) const {
    const float s = scaleFactor(screen);
    UIFrame f;
    f.scale = {s, s};
    // A 1080x1920 screen at scale 2 gives a 540x960 canvas; a scale of zero or below skips the
    // division.
    f.size = s > 0.0f ? screen / s : screen;
    return f;
}

void Canvas::ForEachGraphic(glm::vec2 screen, const std::function<void(Graphic&, const UIFrame&)>& fn) {
    ForEachElement(screen, [&](GameObject& go, const UIFrame& frame, glm::vec2) {
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) fn(*g, frame);
    });
}

void Canvas::ForEachElement(glm::vec2 screen, const ElementFn& fn) {
    // The list is kept from call to call (a steady frame does not allocate); a visit that starts
    // another one gets a list of its own.
    UIModuleState& state = UIModuleState::Get();
    std::vector<Canvas*> own;
    std::vector<Canvas*>& roots = state.rootCanvasesInUse ? own : state.rootCanvases;
    const bool mine = !state.rootCanvasesInUse;
    state.rootCanvasesInUse = true;
    // Clears the flag even when a callback throws, and only for the walk that set it: a nested
    // walk clearing it would let the next one overwrite the list still being iterated.
    struct Release {
        bool mine;
        ~Release() {
            if (mine) UIModuleState::Get().rootCanvasesInUse = false;
        }
    } release{mine};
    roots.clear();
    UISystem::canvases().ForEach([&](Canvas& c) {
        if (c.isActiveAndEnabled() && c.isRootCanvas()) roots.push_back(&c);
    });
    // Stable by sorting order; an insertion sort needs no buffer and there are only a few roots.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        Visit(c->gameObject(), c->RootFrame(screen), glm::vec2(0.0f), true, fn);
    }
}

void Canvas::VisitFields(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

}  // namespace engine
