#pragma once
// A group of pipes: a roll entering one mouth comes out of another, one unit in front of it,
// moving along that pipe's up axis at the roll's speed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace game {

class PipeController : public engine::Component {
public:
    // The controller's direct children, in child order, taken at the first teleport.
    const std::vector<engine::Ref<engine::GameObject>>& gameObjects() const { return _gameObjects; }

protected:
    void Start() override;

private:
    void Teleport(const std::string& pipeName, engine::GameObject* toiletPaper);

    std::vector<engine::Ref<engine::GameObject>> _gameObjects;
};

}  // namespace game
