#pragma once
// The editing scene's level label: the number of the level template shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class UIEditor : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;

    // What the label says for a level number; 0 stands for no level template at all.
    static std::string LabelFor(int levelNumber);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // Follows the level host: the label changes only when the number shown does.
    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace game
