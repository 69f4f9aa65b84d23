#pragma once
// A goal: the roll leaving it wins the level, with a scale pulse and a burst of confetti.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class GoalController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> winVFX;

    void GetBall();

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
