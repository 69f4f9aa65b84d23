/*
 * Starts one endless linear tween on the object's scale, half a second in each direction.
 */
#include "game/gameplay/visuals/TutorialTextController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void TutorialTextController::Start() {
    engine::Tweens::Scale(transform(), 1.15f, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
