#pragma once
// Player input from the on-screen joystick and the pointer, as the three per-frame streams of
// IInput; every stream is quiet unless the app is in Playing.
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Subject.h"
#include "engine/input/FloatingJoystick.h"
#include "sdk/input/IInput.h"

#include <memory>

namespace game {

class GameInput final : public sdk::IInput {
public:
    explicit GameInput(engine::FloatingJoystick* joystick);
    ~GameInput() override;
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    // (horizontal, 0, vertical) of the stick, in frames where it is off-centre.
    engine::Observable<glm::vec3> MoveStream() const override;
    // true, in the frame the primary pointer is released.
    engine::Observable<bool> FireStream() const override;
    // The pointer's world point under the main camera, in frames where it is held.
    engine::Observable<glm::vec3> AimStream() const override;

private:
    // One tick per frame, after the joystick has read the pointer.
    engine::Observable<int> Frames() const;

    engine::Ref<engine::FloatingJoystick> _joystick;
    std::shared_ptr<engine::Subject<int>> frames_;
    engine::SystemHandle system_;
};

}  // namespace game
