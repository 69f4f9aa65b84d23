#pragma once
// Where sounds play: a device (SDL2_mixer) or nowhere (headless), one voice per playing sound.
namespace engine {

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts a voice; 0 when it could not start.
    virtual int Play(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
