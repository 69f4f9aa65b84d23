/*
 * Simulates playback by bookkeeping alone: each voice stores its start time and clip length, and
 * whether it still plays is worked out from the clock when asked. Expired voices stay in the map
 * until the next Play sweeps them out, unless stopped or cleared earlier.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

int NullAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    ++plays_;
    std::erase_if(voices_, [this](const auto& v) { return !IsPlaying(v.first); });
    const int id = next_++;
    voices_[id] = {clip.name(), loop, gain, Time::unscaledTime(), clip.length()};
    return id;
}

void NullAudioBackend::Stop(int voice) { voices_.erase(voice); }

void NullAudioBackend::SetGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A 2 second clip started at 10 plays until the clock reaches 12; a looping one plays until it
    // is removed.
    return it->second.loop || Time::unscaledTime() - it->second.start < it->second.length;
}

}  // namespace engine
