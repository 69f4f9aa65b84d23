#pragma once
// The platform's vibration motor: one vibration of a given length at the default amplitude.
namespace engine {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Starts one vibration of `milliseconds` (no cancel); a length of 0 or less does nothing.
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
