#pragma once
// The silent backend: a voice "plays" for its clip's length in real time (or until stopped).
#include "engine/audio/IAudioBackend.h"

#include <map>
#include <string>

namespace engine {

class NullAudioBackend final : public IAudioBackend {
public:
    int Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;

    struct Voice {
        std::string clip;
        bool loop;
        float gain;
        double start, length;
    };
    const std::map<int, Voice>& voices() const { return voices_; }
    int plays() const { return plays_; }
    void Clear() { voices_.clear(); }

private:
    std::map<int, Voice> voices_;
    int next_ = 1;
    int plays_ = 0;
};

}  // namespace engine
