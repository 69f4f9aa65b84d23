/*
 * Plays one main clip and overlapping one-shots through the current backend. The source keeps only
 * voice numbers, with 0 meaning no main voice. Volume and mixer changes go through ApplyGain,
 * which works out the gain again and sends it to the live voices; Awake puts the source in the
 * shared list so that mixer changes reach it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>

namespace engine {

void AudioSource::Awake() { Audio::sources().Add(this); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

// One-shots are stopped here as well, since Stop ends only the main voice.
void AudioSource::OnDisable() {
    Stop();
    for (int v : oneShots_) Audio::backend().Stop(v);
    oneShots_.clear();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

float AudioSource::effectiveGain() const {
    if (mute) return 0.0f;
    return volume_ * (output.empty() ? 1.0f : AudioMixer::Main().GroupGain(output));
}

void AudioSource::ApplyGain() {
    IAudioBackend& b = Audio::backend();
    if (voice_) b.SetGain(voice_, effectiveGain());
    std::erase_if(oneShots_, [&](int v) { return !b.IsPlaying(v); });
    for (int v : oneShots_) b.SetGain(v, effectiveGain());
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Keeps one main voice per source; without it the old number would be overwritten and its
    // sound could no longer be stopped.
    Stop();
    voice_ = Audio::backend().Play(*clip, loop, effectiveGain());
}

void AudioSource::Stop() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && Audio::backend().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    IAudioBackend& b = Audio::backend();
    std::erase_if(oneShots_, [&](int v) { return !b.IsPlaying(v); });
    if (int v = b.Play(*oneShot, false, effectiveGain() * std::max(0.0f, volumeScale))) oneShots_.push_back(v);
}

void AudioSource::VisitFields(FieldVisitor& v) {
    std::string name = clip ? clip->name() : std::string();
    v.Field("clip", name);
    // The visitor may rewrite name. The clip is looked up only when it differs, so a visitor that
    // only reads loads nothing; an empty name clears the clip.
    if (name != (clip ? clip->name() : std::string())) clip = name.empty() ? nullptr : AudioClips::Get(name);
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
    v.Field("output", output);
    float volume = volume_;
    v.Field("volume", volume);
    if (volume != volume_) SetVolume(volume);
}

}  // namespace engine
