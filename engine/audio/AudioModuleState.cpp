#include "engine/audio/AudioModuleState.h"

namespace engine {

AudioModuleState& AudioModuleState::Get() {
    static AudioModuleState state;
    return state;
}

void AudioModuleState::Reset() {
    sources.Clear();
    silent.Clear();
    mixer.Reset();
}

}  // namespace engine
