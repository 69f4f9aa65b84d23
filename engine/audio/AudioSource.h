#pragma once
// Plays a clip on its object: loop, volume, an output group of the mixer; only while active and enabled.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // The mixer group the source plays through ("Master"); empty plays straight to the device.
    std::string output = "Master";

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1, applied to a playing sound at once

    // Restarts the clip; does nothing when the source is inactive, disabled or has no clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays a clip over whatever plays, without changing `clip`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);

    float effectiveGain() const;
    void ApplyGain();

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1.0f;
    int voice_ = 0;
    std::vector<int> oneShots_;
};

}  // namespace engine
