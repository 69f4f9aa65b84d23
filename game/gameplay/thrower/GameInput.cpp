/*
 * Turns the joystick and the pointer into streams that subscribers receive once per frame. A
 * system in the Input phase pushes a tick into a shared subject, Frames lets it through only while
 * the app is playing, and each public stream filters and maps that tick. The tick's value carries
 * no meaning.
 */
#include "game/gameplay/thrower/GameInput.h"

#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/manager/GameManager.h"
#include "sdk/game/GameState.h"

namespace game {
namespace {

// The joystick reads the pointer at order 10 of the Input phase.
constexpr int kAfterJoystick = 20;

// A missing game manager or state counts as not playing, so the streams stay silent then.
bool AppIsPlaying() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->CurrentState && manager->CurrentState->Value() == sdk::GameState::Playing;
}

}  // namespace

GameInput::GameInput(engine::FloatingJoystick* joystick)
    : _joystick(joystick), frames_(std::make_shared<engine::Subject<int>>()) {
    // The loop system holds the subject weakly, so it does not keep the subject alive, and a tick
    // after this input is gone does nothing.
    std::weak_ptr<engine::Subject<int>> weak = frames_;
    system_ = engine::PlayerLoop::AddSystem(engine::LoopPhase::Input, kAfterJoystick, [weak] {
        if (auto frames = weak.lock()) frames->OnNext(0);
    });
}

GameInput::~GameInput() = default;

engine::Observable<int> GameInput::Frames() const {
    std::weak_ptr<engine::Subject<int>> weak = frames_;
    return engine::Observable<int>([weak](engine::Observable<int>::Handler handler) -> engine::Subscription {
               // Looked up on subscribing: a stream kept longer than this input gives an empty
               // subscription instead of touching a dead subject.
               auto frames = weak.lock();
               return frames ? frames->Subscribe(std::move(handler)) : engine::Subscription{};
           })
        .Where([](const int&) { return AppIsPlaying(); });
}

engine::Observable<glm::vec3> GameInput::MoveStream() const {
    engine::Ref<engine::FloatingJoystick> joystick = _joystick;
    // The filter also proves the joystick exists, which lets the mapping step dereference it
    // without a check of its own.
    return Frames()
        .Where([joystick](const int&) {
            const engine::FloatingJoystick* j = joystick.Get();
            return j && (j->Vertical() != 0.0f || j->Horizontal() != 0.0f);
        })
        .Select([joystick](const int&) {
            const engine::FloatingJoystick* j = joystick.Get();
            // Vertical 0.5 with horizontal -1 gives (-1, 0, 0.5).
            return glm::vec3(0.0f, 0.0f, 1.0f) * j->Vertical() + glm::vec3(1.0f, 0.0f, 0.0f) * j->Horizontal();
        });
}

engine::Observable<bool> GameInput::FireStream() const {
    return Frames().Where([](const int&) { return engine::Input::pointerReleased(); }).Select([](const int&) {
        return true;
    });
}

engine::Observable<glm::vec3> GameInput::AimStream() const {
    // The camera is checked in the filter because the mapping step dereferences it.
    return Frames()
        .Where([](const int&) { return engine::Input::pointerHeld() && engine::Camera::main() != nullptr; })
        .Select([](const int&) {
            const glm::vec2 screen = engine::Input::pointerPosition();
            return engine::Camera::main()->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
        });
}

}  // namespace game
