#pragma once
// The four grid directions as constant objects that convert to integer vectors.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sdk {

class Direction {
public:
    enum class Types { Up = 0, Down = 1, Right = 2, Left = 3 };

    static const Direction Up;
    static const Direction Down;
    static const Direction Right;
    static const Direction Left;

    operator glm::ivec2() const { return _direction; }  // NOLINT: a direction is its vector
    // On the ground plane: the second component becomes the third, (x, 0, y).
    operator glm::ivec3() const { return {_direction.x, 0, _direction.y}; }  // NOLINT
    operator Types() const { return _directionType; }                        // NOLINT

private:
    Direction(glm::ivec2 direction, Types directionType)
        : _direction(direction), _directionType(directionType) {}

    glm::ivec2 _direction;
    Types _directionType;
};

}  // namespace sdk
