/*
 * Keeps named decibel parameters and turns them into the linear gains that sources multiply into
 * their volume. A changed parameter is pushed at once through the audio hub, which has the listed
 * sources reapply their gain.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioModuleState.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() { Reset(); }

AudioMixer& AudioMixer::Main() { return AudioModuleState::Get().mixer; }

// Twenty decibels are a factor of ten: -20 gives 0.1 and -6 about 0.5. The floor maps to exactly 0
// instead of 0.0001.
float AudioMixer::DbToGain(float db) { return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixer::GainToDb(float gain) {
    return gain <= 0.0f ? kSilentDb : std::max(kSilentDb, 20.0f * std::log10(gain));
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    // Setting the same value again skips the walk over the sources.
    if (it->second != db) {
        it->second = db;
        Audio::RefreshGains();
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    db = it->second;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    auto it = params_.find(group);
    return it == params_.end() ? 1.0f : DbToGain(it->second);
}

void AudioMixer::Reset() { params_ = {{"Master", 0.0f}}; }

}  // namespace engine
