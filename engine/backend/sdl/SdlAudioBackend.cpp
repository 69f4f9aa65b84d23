/*
 * Opens the sound device, converts clips to its sample format and plays them, tracking playback by
 * voice number. Open comes first, since it learns the rate, format and channel count that
 * conversion needs. Play then takes its chunk from the cache, starts it on a free mixer channel
 * and records a new voice number against that channel. Stop, SetGain and IsPlaying search that
 * table for the number, so a voice whose channel has since been reused no longer matches anything.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kChannels = 32;

// The sound libraries under SDL print their own diagnostics when there is no device; the
// missing device is reported in one line of ours instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered goes out to the real stderr before the descriptor is redirected.
        // The redirection works on the descriptor itself, so it holds for the whole process while
        // this object lives.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Anything still buffered is flushed into /dev/null; after the restore it would appear on
        // the console.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Linear gain to the mixer's 0 to 128 scale, rounded and clamped: 0.5 gives 64, and 2.0 would be
// 256 but stays at 128.
int Volume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    std::string failure;
    {
        // The inner block ends this object's life before the log line below, which would otherwise
        // be lost with the library output.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Debug::LogFormat("audio: no sound device ({}); the game runs silent", failure);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than requested, so clips are converted to what
    // it reports.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(rate, format, channels));
    Audio::SetBackend(backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int rate, std::uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels), voiceOnChannel_(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Uninstalls only itself, so a backend installed later stays in place.
    if (&Audio::backend() == this) Audio::SetBackend(nullptr);
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Converts a clip to the device format once; the chunk plays from our own buffer.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.chunk;
    if (clip.samples().empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
        return nullptr;
    const std::size_t inBytes = clip.samples().size() * sizeof(std::int16_t);
    Converted c;
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input, and not just the result.
    c.bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip.samples().data(), inBytes);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into these bytes without copying them. Moving the vector into the map keeps
    // its heap block, so the pointer stays valid as long as the entry does.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    return chunks_.emplace(clip.id(), std::move(c)).first->second.chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for the first free one; the last argument counts repeats, -1 meaning
    // endless. With all channels busy the call returns -1 and Play answers 0, which is no voice.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, Volume(gain));
    const int voice = nextVoice_++;
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::Stop(int voice) {
    for (int ch = 0; ch < kChannels; ++ch)
        if (voiceOnChannel_[static_cast<std::size_t>(ch)] == voice) {
            Mix_HaltChannel(ch);
            voiceOnChannel_[static_cast<std::size_t>(ch)] = 0;
        }
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    for (int ch = 0; ch < kChannels; ++ch)
        if (voiceOnChannel_[static_cast<std::size_t>(ch)] == voice) Mix_Volume(ch, Volume(gain));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    // A finished voice keeps its table entry until its channel is reused, so the mixer has to be
    // asked whether it still sounds.
    for (int ch = 0; ch < kChannels; ++ch)
        if (voiceOnChannel_[static_cast<std::size_t>(ch)] == voice) return Mix_Playing(ch) != 0;
    return false;
}

}  // namespace engine
