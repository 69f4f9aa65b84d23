#pragma once
// A laser beam that follows its button: shown while the button says on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/obstacles/LaserTrigger.h"

namespace game {

class LaserTrapController : public engine::Component {
public:
    // The beam; its trigger collider is tagged "Laser".
    engine::Ref<engine::GameObject> _laser;
    engine::Ref<LaserTrigger> _laserTrigger;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace game
