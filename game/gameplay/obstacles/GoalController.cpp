/*
 * Reports the win to the level play and celebrates it with a tween and particles.
 */
#include "game/gameplay/obstacles/GoalController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/play/GamePlay.h"

namespace game {

void GoalController::GetBall() {
    // Without a level play the celebration still runs.
    if (GamePlay* play = LevelController::PlayOf(*this)) play->Fire(GamePlayTrigger::Win);
    // Two yoyo loops of 0.25 s go out and back, so the scale ends where it began.
    engine::Tweens::Scale(transform(), 1.25f, 0.25f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    if (engine::ParticleSystem* vfx = winVFX.Get()) vfx->Play();
}

void GoalController::VisitFields(engine::FieldVisitor& v) { v.Field("winVFX", winVFX); }

}  // namespace game
