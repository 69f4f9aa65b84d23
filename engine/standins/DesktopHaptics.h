#pragma once
// Haptics on a desktop, which has no motor: each vibration becomes a console line.
#include "engine/standins/IHaptics.h"

namespace engine {

class DesktopHaptics final : public IHaptics {
public:
    void Vibrate(int milliseconds) override;
};

}  // namespace engine
