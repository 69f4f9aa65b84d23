#pragma once
// Registers the audio module's authorable components and the loader of audio clips.
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
