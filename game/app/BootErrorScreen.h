#pragma once
// The one screen a boot that cannot go on shows: its message, in the window, instead of a game
// that looks as if it had started.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BootErrorScreen {
public:
    // Builds the screen in the active scene: a camera and a canvas with the message.
    static void Show(std::string_view message);
    // The message broken into lines of at most `width` characters, at spaces where it can.
    static std::vector<std::string> Wrap(std::string_view message, std::size_t width);
};

}  // namespace game
