/*
 * Hooks the audio module into the engine: sources register under a component name, and .wav files
 * get the clip loader.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>({".wav"}, &AudioClip::LoadResource);
}

}  // namespace engine
