/*
 * Loops the wind animation chosen by blowState and, when a collider with the toilet paper tag
 * enters, publishes an event carrying this object's name and the roll. blowState only picks the
 * animation: a mouth that blows out publishes as well.
 */
#include "game/gameplay/obstacles/PipeTrigger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reactive/EventBroker.h"
#include "game/settings/Settings.h"
#include "game/gameplay/SkeletonPlay.h"
#include "game/gameplay/events/TriggerPipeEvent.h"

namespace game {

void PipeTrigger::Awake() {
    _skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    PlaySkeletonAnimation(_skeletonAnimation.Get(),
                          blowState == BlowState::BlowIn ? _blowInAnimation : _blowOutAnimation, true);
}

void PipeTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(Settings::toiletPaperTag)) return;
    TriggerPipeEvent event;
    // The receiver rules out the pipe of this name as an exit, so it must equal the name of the
    // group's child.
    event.namePipe = gameObject().name();
    event.toiletPaper = &other.gameObject();
    engine::EventBroker::Publish(event);
}

void PipeTrigger::VisitFields(engine::FieldVisitor& v) {
    v.Field("_blowInAnimation", _blowInAnimation);
    v.Field("_blowOutAnimation", _blowOutAnimation);
    v.Field("blowState", blowState);
}

}  // namespace game
