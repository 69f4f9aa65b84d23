#pragma once
// One object of a map and where to place it.
#include "engine/content/ObjectTemplate.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class ContentJson;
}

namespace sdk {

struct MapItem {
    std::shared_ptr<const engine::ObjectTemplate> prefab;
    glm::vec3 position{0.0f};

    // {"prefab": "prefabs/Saw", "position": [x, y] or [x, y, z]}; the template must exist.
    static MapItem FromJson(const engine::ContentJson& json);
};

}  // namespace sdk
