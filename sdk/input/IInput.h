#pragma once
// Player input as three per-frame streams: movement, fire presses and aim direction.
#include "engine/core/Observable.h"

#include <glm/vec3.hpp>

namespace sdk {

class IInput {
public:
    virtual ~IInput() = default;
    virtual engine::Observable<glm::vec3> MoveStream() const = 0;
    virtual engine::Observable<bool> FireStream() const = 0;
    virtual engine::Observable<glm::vec3> AimStream() const = 0;
};

}  // namespace sdk
