#pragma once
// The audio hub: which backend plays, and the sources whose gains follow the mixer.
#include "engine/core/ComponentList.h"

namespace engine {

class AudioSource;
class IAudioBackend;
class NullAudioBackend;

class Audio {
public:
    // Not owned; null restores the silent backend.
    static void SetBackend(IAudioBackend* backend);
    static IAudioBackend& backend();
    static NullAudioBackend& silent();
    // Re-applies every playing source's gain (the mixer calls it when a parameter changes).
    static void RefreshGains();
    static ComponentList<AudioSource>& sources();
};

}  // namespace engine
