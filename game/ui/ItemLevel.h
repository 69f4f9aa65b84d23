#pragma once
// One entry of the level selector: its level label and the lock shown on levels not yet open.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ItemLevel : public engine::Component {
public:
    static constexpr const char* LABEL_PREFIX = "LevelController ";

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> lockObject;
    // The entry's button (content binds its click to the selector); named so that drivers and
    // tools can reach it as ItemLevel#k.button.
    engine::Ref<engine::Button> button;

    // Shows the level of this index (0 for the first): its label, its lock, and the entry only
    // while the selector has that many levels.
    void RefreshLevelItem(int levelIndex);
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
