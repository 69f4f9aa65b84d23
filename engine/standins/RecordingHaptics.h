#pragma once
// Haptics for tests and the headless driver: remembers every vibration asked for, in order.
#include "engine/standins/IHaptics.h"

#include <vector>

namespace engine {

class RecordingHaptics final : public IHaptics {
public:
    void Vibrate(int milliseconds) override;
    // The lengths of the vibrations so far, in milliseconds.
    const std::vector<int>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    std::vector<int> vibrations_;
};

}  // namespace engine
