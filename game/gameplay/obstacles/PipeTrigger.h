#pragma once
// One pipe mouth: shows its wind and announces the roll entering it, so that its pipe group
// sends the roll out of another mouth.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class PipeTrigger : public engine::Component {
public:
    enum class BlowState { BlowIn = 0, BlowOut = 1 };

    std::string _blowInAnimation = "Wind/Wind blows in";
    std::string _blowOutAnimation = "Wind/Wind blows out";
    BlowState blowState = BlowState::BlowIn;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace game
