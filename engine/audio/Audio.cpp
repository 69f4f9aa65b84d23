#include "engine/audio/Audio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/PlayerLoop.h"

namespace engine {
namespace {

struct AudioState {
    NullAudioBackend silent;
    IAudioBackend* backend = &silent;
    ComponentList<AudioSource> sources;
};

AudioState& S() {
    static AudioState state;
    static const int system = PlayerLoop::AddSystem(LoopPhase::EndOfFrame, 100, [] {}, [] {
        S().sources.Clear();
        S().silent.Clear();
        AudioMixer::Main().Reset();
    });
    (void)system;
    return state;
}

}  // namespace

void Audio::SetBackend(IAudioBackend* backend) { S().backend = backend ? backend : &S().silent; }
IAudioBackend& Audio::backend() { return *S().backend; }
NullAudioBackend& Audio::silent() { return S().silent; }
ComponentList<AudioSource>& Audio::sources() { return S().sources; }

void Audio::RefreshGains() {
    S().sources.ForEach([](AudioSource& s) { s.ApplyGain(); });
}

}  // namespace engine
