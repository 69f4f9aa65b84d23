#pragma once
// Puts an authored picture on a UI image by resource name. A picture missing from the content is
// reported as an error line naming it and the image keeps what it showed: a screen goes on without
// one picture rather than stopping half-filled. A picture shown is drawn in its own colours (white tint).
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace game {

// False when the image is none or the picture could not be loaded (then reported).
bool ShowPicture(engine::Image* image, const std::string& name, std::string_view where);

}  // namespace game
