#pragma once
// The audio module's process-wide state: the backend (silent until the app installs one), the
// audio sources that are awake, the main mixer and the clips' id counter. ResetEngine forgets the
// sources, empties the silent backend's record and puts the mixer back to its defaults; the
// installed backend outlives a reset.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ComponentList.h"

#include <atomic>
#include <cstdint>

namespace engine {

struct AudioModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static AudioModuleState& Get() {
        static AudioModuleState state;
        return state;
    }
    void Reset();

    NullAudioBackend silent;
    IAudioBackend* backend = &silent;
    ComponentList<AudioSource> sources;
    AudioMixer mixer;
    std::atomic<std::uint64_t> nextClipId{1};
};

}  // namespace engine
