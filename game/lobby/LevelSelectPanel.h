#pragma once
// The lobby's level-selection screen: shown while the app is selecting a map, hidden otherwise.
// Its object stays active so that it hears the app state; it switches its screen child.
#include "engine/core/Object.h"
#include "sdk/ui/AbstractPanel.h"

namespace engine {
class Button;
class GameObject;
}

namespace game {

class LevelSelectPanel : public sdk::AbstractPanel {
public:
    engine::Ref<engine::GameObject> screen;
    // Its buttons, named so that drivers and tools can reach them; content binds their clicks.
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;

    bool shown() const;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace game
