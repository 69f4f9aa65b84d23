#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {

Ref<Selectable>& Pressed() {
    static Ref<Selectable> pressed;
    return pressed;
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
        if (g.raycastTarget && frame.screenRect().Contains(screen)) hits.push_back(&g.gameObject());
    });
    std::reverse(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUIObject() { return !RaycastAll(Input::pointerPosition()).empty(); }

Selectable* EventSystem::pressed() { return Pressed().Get(); }

void EventSystem::Process() {
    const glm::vec2 at = Input::pointerPosition();
    if (Input::pointerDown()) {
        Pressed() = nullptr;
        Selectable* s = HandlerAt(at);
        // A press on a control is the control's, whether or not it is interactable now.
        if (s) Input::ClaimPointerPress();
        if (s && s->interactable()) {
            Pressed() = s;
            s->pressed_ = true;
            s->RefreshTint();
            s->OnPointerDown(at);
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

void EventSystem::Reset() { Pressed() = nullptr; }

}  // namespace engine
