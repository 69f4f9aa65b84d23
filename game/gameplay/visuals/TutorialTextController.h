#pragma once
// Makes a tutorial label pulse: its scale grows to 1.15 and back, without end.
#include "engine/core/Component.h"

namespace game {

class TutorialTextController : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
