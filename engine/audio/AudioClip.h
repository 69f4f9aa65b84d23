#pragma once
// PCM sound data (16-bit, interleaved) and its length; loaded from WAV or synthesised, shared by name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a PCM WAV file (8, 16, 24 or 32-bit integer, or 32-bit float). Throws ContentError.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::vector<std::uint8_t>& bytes);
    // The loader Resources uses for "audio/<name>.wav" (see AudioComponents.h); the clip is named
    // after its path below audio/.
    static std::shared_ptr<const AudioClip> LoadResource(const std::filesystem::path& file, const std::string& path);

    enum class Wave { Sine, Square, Noise };
    // A tone with a short fade in and out so it starts and ends without a click.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, Wave wave = Wave::Sine,
                                           float amplitude = 0.4f, int sampleRate = 22050);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Never reused within a process; backends key their converted copies on it.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_;
};

// Clips by name, kept in the resource cache at "audio/<name>": registered ones, else
// <content>/audio/<name>.wav loaded once. Get throws ContentError when there is none.
class AudioClips {
public:
    static constexpr std::string_view kFolder = "audio";

    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    static void Register(std::shared_ptr<const AudioClip> clip);
    static bool Has(std::string_view name);
};

}  // namespace engine
