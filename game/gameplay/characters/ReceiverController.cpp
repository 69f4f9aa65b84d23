/*
 * Drives the receiver's animations through the ThemeCharacterController on the same object. Awake
 * finds that component, and Start dresses it and starts the endless idle coroutine. GetPaper and
 * LoseAnimation each play a closing animation once and stop the coroutine.
 */
#include "game/gameplay/characters/ReceiverController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/play/GamePlay.h"

namespace game {

void ReceiverController::VisitFields(engine::FieldVisitor& v) {
    v.Field("winVFX", winVFX);
    v.Field("timeChangeEmojyToIdle", timeChangeEmojyToIdle);
    v.Field("timeChangeEmojyToIdlePopup", timeChangeEmojyToIdlePopup);
    v.Field("_animationIdle", _animationIdle);
    v.Field("_animationIdlePopup", _animationIdlePopup);
    v.Field("_animationGetPaper", _animationGetPaper);
    v.Field("_animationLose", _animationLose);
    v.Field("_animationWaiting", _animationWaiting);
}

ThemeCharacterController* ReceiverController::themeCharacterController() const {
    return _themeCharacterController.Get();
}

void ReceiverController::Awake() { _themeCharacterController = gameObject().GetComponent<ThemeCharacterController>(); }

void ReceiverController::Start() {
    // The skin must be chosen before the cycle plays anything, because LoadSkin shows only from
    // the next PlayAnimation on.
    if (auto* character = _themeCharacterController.Get()) character->LoadSkin();
    startTime_ = engine::Time::time();
    StartCoroutine(Emojy());
}

void ReceiverController::Play(const std::string& animation, bool loop) {
    if (auto* character = _themeCharacterController.Get()) character->PlayAnimation(animation, loop);
}

engine::Coroutine ReceiverController::Emojy() {
    // Each cycle starts over as a new one would: the test of the elapsed time is made only here,
    // with a fixed 4 s, so the idle animation is seen in the first cycle only.
    for (;;) {
        // With the default waits of 2 s and 4 s the second pass begins near 6 s, past the limit,
        // and picks the waiting animation.
        Play(engine::Time::time() - startTime_ > 4.0 ? _animationWaiting : _animationIdle, true);
        co_await engine::WaitForSeconds(timeChangeEmojyToIdlePopup);
        Play(_animationIdlePopup, true);
        co_await engine::WaitForSeconds(timeChangeEmojyToIdle);
    }
}

void ReceiverController::GetPaper() {
    GamePlay* play = LevelController::PlayOf(*this);
    // Thrown before anything has changed, so no effect or animation runs without a win.
    if (!play) throw engine::InvalidOperationError("ReceiverController.GetPaper: there is no level play");
    play->Fire(GamePlayTrigger::Win);
    if (auto* vfx = winVFX.Get()) vfx->Play();
    Play(_animationGetPaper, false);
    // Left running, the idle cycle would replace the catch animation after its current wait.
    StopAllCoroutines();
}

// Only shows the loss: unlike GetPaper, it fires no trigger on the level play.
void ReceiverController::LoseAnimation() {
    Play(_animationLose, false);
    StopAllCoroutines();
}

}  // namespace game
