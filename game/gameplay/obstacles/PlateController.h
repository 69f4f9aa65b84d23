#pragma once
// A plate that moves back and forth between its start and a far point until the level leaves
// Running; "alphabet" plates turn round at each end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace game {

class PlateController : public engine::Component {
public:
    // Seconds for one leg of the movement.
    float _timeMove = 1.0f;
    engine::Ref<engine::GameObject> _plateTrans;
    // The far end of the movement; its position is read once, at start.
    engine::Ref<engine::GameObject> _finalPoint;
    // Moves together with the plate when set.
    engine::Ref<engine::GameObject> _carriedItemTrans;
    // Plate sprite name per theme, by theme number.
    std::vector<std::string> PlateSprite;
    // Mirror the controller's object at every end of the movement.
    bool _isAlphabet = false;

    const engine::Tween& plateTween() const { return _plateTween; }
    const engine::Tween& carriedItemTween() const { return _carriedItemTween; }

    // Ends both movements where they are.
    void StopMove();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void StartMove();

    engine::Tween _plateTween;
    engine::Tween _carriedItemTween;
};

}  // namespace game
