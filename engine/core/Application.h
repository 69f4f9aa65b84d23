#pragma once
// Application notices from the platform: pause/resume, focus and low memory.
#include "engine/core/Observable.h"

namespace engine {

class Application {
public:
    // Delivered to every active component (OnApplicationPause / OnApplicationFocus), then to the
    // observers. Each receiver is guarded: one that throws becomes an error line and the others
    // still hear the notice, so a platform event never takes the process down.
    static void SendPause(bool paused) noexcept;
    static void SendFocus(bool focused) noexcept;
    static void SendLowMemory() noexcept;

    static bool isPaused();
    static bool isFocused();
    static Observable<bool> PauseChanged();
    static Observable<bool> FocusChanged();
    static Observable<int> LowMemory();  // the value is the count of notices so far

    // Frames per second the window aims for; 0 or less leaves it to the platform.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
