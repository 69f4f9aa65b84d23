/*
 * Defines the four directions with y pointing up, so Up is (0, 1) and converts to (0, 0, 1) on the
 * ground plane.
 */
#include "sdk/toolkit/Direction.h"

namespace sdk {

const Direction Direction::Up({0, 1}, Types::Up);
const Direction Direction::Down({0, -1}, Types::Down);
const Direction Direction::Right({1, 0}, Types::Right);
const Direction Direction::Left({-1, 0}, Types::Left);

}  // namespace sdk
