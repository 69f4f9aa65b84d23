/*
 * Appends each positive length to the list and ignores the rest.
 */
#include "engine/standins/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Vibrate(int milliseconds) {
    if (milliseconds > 0) vibrations_.push_back(milliseconds);
}

}  // namespace engine
