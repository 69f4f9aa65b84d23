/*
 * Keeps an observable on/off value and a looping button animation in step: waking switches both
 * on, and a collider carrying the toilet paper tag switches both off.
 */
#include "game/gameplay/obstacles/LaserTrigger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/settings/Settings.h"
#include "game/gameplay/SkeletonPlay.h"

namespace game {

void LaserTrigger::Awake() {
    _skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    // The skeleton has to be fetched before this call, which already plays the idle animation on
    // it.
    SetStateTrigger(true);
}

// Subscribers that came after the first value still hear that the laser starts on.
void LaserTrigger::Start() { _currentState.SetValueAndForceNotify(true); }

void LaserTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag(Settings::toiletPaperTag)) SetStateTrigger(false);
}

void LaserTrigger::SetStateTrigger(bool isOn) {
    PlaySkeletonAnimation(_skeletonAnimation.Get(), isOn ? _idleAnimation : _activatedAnimation, true);
    _currentState.SetValue(isOn);
}

void LaserTrigger::VisitFields(engine::FieldVisitor& v) {
    v.Field("_idleAnimation", _idleAnimation);
    v.Field("_activatedAnimation", _activatedAnimation);
}

}  // namespace game
