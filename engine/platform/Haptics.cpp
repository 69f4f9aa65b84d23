#include "engine/platform/Haptics.h"

namespace engine {
namespace {

class DesktopHaptics final : public IHaptics {
public:
    void Vibrate(int) override {}
};

// Returns the pointer by reference so that SetBackend can assign through it.
IHaptics*& Backend() {
    static DesktopHaptics desktop;
    static IHaptics* backend = &desktop;
    return backend;
}

}  // namespace

void Haptics::SetBackend(IHaptics* backend) {
    static DesktopHaptics desktop;
    Backend() = backend ? backend : &desktop;
}

void Haptics::Vibrate(int milliseconds) { Backend()->Vibrate(milliseconds); }

}  // namespace engine
