#pragma once
// One vibration of the device, behind a small interface: a desktop has no vibrator, so its
// stand-in does nothing; tests install a recording one.
namespace engine {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // One vibration of this length at the platform's default amplitude.
    virtual void Vibrate(int milliseconds) = 0;
};

class Haptics {
public:
    // Not owned; null restores the desktop stand-in.
    static void SetBackend(IHaptics* backend);
    static void Vibrate(int milliseconds);
};

}  // namespace engine
