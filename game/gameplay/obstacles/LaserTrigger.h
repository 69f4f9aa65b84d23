#pragma once
// The floor button of a laser: on until the roll passes over it, then off for good.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reactive/ObservableValue.h"

#include <string>

namespace game {

class LaserTrigger : public engine::Component {
public:
    // True while the laser is on.
    const engine::ObservableValue<bool>& CurrentState() const { return _currentState; }

    std::string _idleAnimation = "Button/Idle";
    std::string _activatedAnimation = "Button/Activated";

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SetStateTrigger(bool isOn);

    engine::ObservableValue<bool> _currentState{false};
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace game
