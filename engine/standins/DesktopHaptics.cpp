/*
 * Logs one line for each positive duration; zero and negative ones leave no trace.
 */
#include "engine/standins/DesktopHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopHaptics::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    Debug::LogFormat("haptics: vibrate {} ms", milliseconds);
}

}  // namespace engine
