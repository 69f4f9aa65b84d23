/*
 * Empties the source list and the silent backend's voices and restores the mixer defaults, while
 * clip ids keep counting.
 */
#include "engine/audio/AudioModuleState.h"

namespace engine {

void AudioModuleState::Reset() {
    sources.Clear();
    silent.Clear();
    mixer.Reset();
}

}  // namespace engine
