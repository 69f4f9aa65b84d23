/*
 * Gives static access to the module's shared state, so callers reach the backend and the source
 * list without holding either; a gain refresh walks that list and lets each source push its own
 * gain.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModuleState.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

AudioModuleState& S() { return AudioModuleState::Get(); }

}  // namespace

void Audio::SetBackend(IAudioBackend* backend) { S().backend = backend ? backend : &S().silent; }
IAudioBackend& Audio::backend() { return *S().backend; }
NullAudioBackend& Audio::silent() { return S().silent; }
ComponentList<AudioSource>& Audio::sources() { return S().sources; }

void Audio::RefreshGains() {
    S().sources.ForEach([](AudioSource& s) { s.ApplyGain(); });
}

}  // namespace engine
