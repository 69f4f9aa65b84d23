// The desktop's host: a plain loop; files are on disk already, the window manager gives no insets.
#include "engine/backend/host/Host.h"

namespace engine {

void Host::Start() {}

int Host::RunFrames(Frame frame, void* context) {
    while (frame(context)) {
    }
    return 0;
}

bool Host::PacesFrames() { return false; }

bool Host::OwnsWindowSize() { return false; }

std::optional<ScreenInsets> Host::SafeInsets() { return std::nullopt; }

double Host::HiddenSeconds() { return 0.0; }

void Host::FrameDrawn(long long) {}

void Host::SetStateQuery(StateQuery) {}

}  // namespace engine
