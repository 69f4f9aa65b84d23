/*
 * Builds one JSON text describing the running game at the moment of the call. The app and play
 * helpers are handed the object first, then this code adds the clock, screen, pointer, joystick,
 * buttons and store to it. Nothing is kept between calls, so two calls can differ.
 */
#include "PageState.h"

#include "SimCommand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <nlohmann/json.hpp>

namespace brimlo {

std::string PageState() {
    using json = nlohmann::ordered_json;
    // The ordered type keeps keys in insertion order, and a key set below replaces one of the same
    // name from the helpers.
    json state;
    AddAppState(state);
    AddPlayState(state);
    state["frame"] = engine::Time::frameCount();
    state["time"] = engine::Time::time();
    const glm::vec2 screen = engine::Input::screenSize();
    state["screen"] = {screen.x, screen.y};
    state["pointer"] = {{"held", engine::Input::pointerHeld()},
                        {"position", {engine::Input::pointerPosition().x, engine::Input::pointerPosition().y}}};
    const engine::Rect safe = engine::Screen::safeArea();
    state["safeArea"] = {safe.min.x, safe.min.y, safe.max.x, safe.max.y};
    // Without a joystick in the scene the key is still written, as null, so a reader can tell the
    // two cases apart.
    const engine::FloatingJoystick* stick = engine::GameObject::FindObjectOfType<engine::FloatingJoystick>();
    state["joystick"] = stick ? json{{"range", stick->handleRange},
                                     {"area", {stick->areaMin.x, stick->areaMin.y, stick->areaMax.x, stick->areaMax.y}}}
                              : json(nullptr);
    // Screen pixels, origin at the bottom left: [x0, y0, x1, y1].
    json buttons = json::array();
    // Buttons that are disabled, not interactable or without a RectTransform are left out, so a
    // listed path can be pressed.
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->interactable()) continue;
        const engine::RectTransform* rect = b->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->ScreenRect();
        buttons.push_back({{"path", b->gameObject().Path()}, {"rect", {r.min.x, r.min.y, r.max.x, r.max.y}}});
    }
    state["buttons"] = std::move(buttons);
    const engine::PreferenceStore& store = engine::PreferenceStore::Default();
    // Any mode but Durable is reported as memory.
    state["store"] = store.Mode() == engine::PreferenceStore::StoreMode::Durable ? "disk" : "memory";
    state["storeCommits"] = store.DurableCommits();
    return state.dump();
}

}  // namespace brimlo
