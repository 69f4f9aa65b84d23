#pragma once
// Plays clips on the sound device through SDL2_mixer, one mixer channel per voice.
#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    // Opens the device and installs itself as the audio backend. Without a device it returns null,
    // writes one console line, and the game stays on the silent backend.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;

private:
    SdlAudioBackend(int rate, std::uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    int rate_;
    std::uint16_t format_;
    int channels_;
    std::map<std::uint64_t, Converted> chunks_;
    std::vector<int> voiceOnChannel_;  // the voice each mixer channel plays, 0 for none
    int nextVoice_ = 1;
};

}  // namespace engine
