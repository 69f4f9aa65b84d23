/*
 * Subscribes once, at Start, to the button's state and switches the beam object on or off with it.
 */
#include "game/gameplay/obstacles/LaserTrapController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

void LaserTrapController::Start() {
    LaserTrigger* button = _laserTrigger.Get();
    if (!button) return;
    // The callback captures this copy rather than the component, and checks it on every change
    // because the beam may be gone.
    engine::Ref<engine::GameObject> beam = _laser;
    button->CurrentState()
        .Subscribe([beam](const bool& on) {
            if (engine::GameObject* b = beam.Get()) b->SetActive(on);
        })
        .AddTo(gameObject());
}

void LaserTrapController::VisitFields(engine::FieldVisitor& v) {
    v.Field("_laser", _laser);
    v.Field("_laserTrigger", _laserTrigger);
}

}  // namespace game
