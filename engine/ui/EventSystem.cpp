#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModuleState.h"

#include <algorithm>

namespace engine {
namespace {

Ref<Selectable>& Pressed() { return UIModuleState::Get().pressed; }

UIModuleState::DragState& Drag() { return UIModuleState::Get().drag; }

// The scroll view that a press on a hit object may drag: the nearest one on it or above it.
ScrollRect* ScrollOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (ScrollRect* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// The control that handles a press on a hit object: the nearest selectable on it or above it.
Selectable* HandlerOf(GameObject* hit) {
    for (Transform* t = &hit->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Selectable* HandlerAt(glm::vec2 screen) {
    const auto hits = EventSystem::RaycastAll(screen);
    return hits.empty() ? nullptr : HandlerOf(hits.front());
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<GameObject*> hits;
    Canvas::ForEachGraphic(Screen::size(), [&](Graphic& g, const UIFrame& frame) {
        if (g.raycastTarget && frame.Hits(screen)) hits.push_back(&g.gameObject());
    });
    std::reverse(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUIObject() { return !RaycastAll(Input::pointerPosition()).empty(); }

Selectable* EventSystem::pressed() { return Pressed().Get(); }

float& EventSystem::dragThreshold() { return UIModuleState::Get().dragThreshold; }

// Once the finger travels past the threshold, a control that does not follow drags itself (a
// button) lets go of the press, which then clicks nothing, and the scroll view under it scrolls.
void EventSystem::FollowDrag(glm::vec2 at) {
    auto& d = Drag();
    ScrollRect* scroll = d.target.Get();
    if (!scroll || !scroll->isActiveAndEnabled()) {
        d = {};
        return;
    }
    if (!d.dragging) {
        Selectable* s = Pressed().Get();
        if (s && s->followsDrag()) return;
        if (glm::length(at - d.downAt) < dragThreshold()) return;
        if (s) {
            Pressed() = nullptr;
            s->pressed_ = false;
            s->RefreshTint();
        }
        d.dragging = true;
        scroll->OnBeginDrag(d.downAt);
    }
    scroll->OnDrag(at);
}

bool EventSystem::isDragging() { return Drag().dragging && Drag().target; }

void EventSystem::Process() {
    const glm::vec2 at = Input::pointerPosition();
    if (Input::pointerDown()) {
        Pressed() = nullptr;
        const auto hits = RaycastAll(at);
        GameObject* hit = hits.empty() ? nullptr : hits.front();
        Drag() = {ScrollOf(hit), at, false};
        Selectable* s = hit ? HandlerOf(hit) : nullptr;
        // A press on a control is the control's, whether or not it is interactable now.
        if (s) Input::ClaimPointerPress();
        if (s && s->interactable()) {
            Pressed() = s;
            s->pressed_ = true;
            s->RefreshTint();
            s->OnPointerDown(at);
        }
    }
    if (Drag().target) {
        if (Input::pointerHeld() && !Input::pointerDown()) FollowDrag(at);
        if (Input::pointerReleased()) {
            if (ScrollRect* scroll = Drag().target.Get(); scroll && Drag().dragging) scroll->OnEndDrag(at);
            Drag() = {};
        }
    }
    Selectable* s = Pressed().Get();
    if (s && !s->isActiveAndEnabled()) {
        Pressed() = nullptr;
        return;
    }
    if (s && Input::pointerHeld() && !Input::pointerDown() && s->interactable()) s->OnDrag(at);
    if (s && Input::pointerReleased()) {
        Pressed() = nullptr;
        const bool over = HandlerAt(at) == s;
        s->pressed_ = false;
        s->RefreshTint();
        if (s->interactable()) s->OnPointerUp(at, over);
    }
}

void EventSystem::Reset() {
    Pressed() = nullptr;
    Drag() = {};
}

}  // namespace engine
