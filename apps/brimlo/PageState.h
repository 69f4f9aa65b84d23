#pragma once
// The game's state as the page that hosts the game reads it (the browser test waits on it):
// the driver's `state` fields, the screen, the floating joystick and the buttons a touch can press.
#include <string>

namespace brimlo {

std::string PageState();

}  // namespace brimlo
