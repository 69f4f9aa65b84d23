#pragma once
// Application notices from the platform: pause/resume, focus and low memory.
#include "engine/core/Observable.h"

namespace engine {

class Application {
public:
    // Delivered to every component as OnApplicationPause / OnApplicationFocus.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendLowMemory();

    static bool isPaused();
    static bool isFocused();
    static Observable<bool> PauseChanged();
    static Observable<int> LowMemory();  // the value is the count of notices so far
};

}  // namespace engine
