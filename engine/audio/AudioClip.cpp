/*
 * Builds 16-bit interleaved clips from WAV bytes or from a synthesised wave and keeps them in the
 * resource cache under the audio folder. A file load goes from LoadResource through FromWav, which
 * reads the bytes, to FromWavBytes, which walks the chunks and converts the samples. Each route
 * ends in the constructor, which checks the format and takes a fresh id from the module's shared
 * counter.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioModuleState.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

namespace engine {
namespace {

std::uint64_t NextId() { return AudioModuleState::Get().nextClipId++; }

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::string PathOf(std::string_view name) { return fmt::format("{}/{}", AudioClips::kFolder, name); }

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)), id_(NextId()) {
    // Both values are divisors later, the channel count in the next statement and both in
    // length(), so neither may be zero.
    if (sampleRate_ <= 0 || channels_ <= 0)
        throw ContentError(fmt::format("audio clip '{}': {} Hz, {} channels", name_, sampleRate_, channels_));
    // Drops a trailing partial frame, so the sample count stays a multiple of the channels: 7
    // stereo samples become 6, giving 3 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fmt::format("audio clip '{}': '{}' cannot be read", name, path.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return FromWavBytes(std::move(name), bytes);
    } catch (const ContentError& e) {
        // The inner message already names the clip, and name has been moved from by now, so only
        // the path is added.
        throw ContentError(fmt::format("{} (in '{}')", e.what(), path.string()));
    }
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::vector<std::uint8_t>& b) {
    auto fail = [&](std::string_view why) { return ContentError(fmt::format("audio clip '{}': {}", name, why)); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Each chunk is a four-byte tag, a little-endian size and a body. The loop needs 8 header
    // bytes left, so the subtraction from b.size() below cannot wrap.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(&b[at + 4]);
        const std::size_t body = at + 8;
        // Only a data chunk may claim more than the file holds; it is cut to the bytes present, so
        // a size of 1000 with 600 left yields 600.
        if (size > b.size() - body) {
            if (std::memcmp(&b[at], "data", 4) != 0) throw fail("a chunk runs past the end of the file");
        }
        const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && avail >= 16) {
            format = Le16(&b[body]);
            channels = Le16(&b[body + 2]);
            rate = static_cast<int>(Le32(&b[body + 4]));
            bits = Le16(&b[body + 14]);
            if (format == 0xFFFE && avail >= 26) format = Le16(&b[body + 24]);  // extensible: the sub-format
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            data = &b[body];
            dataSize = avail;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves the walk on by 6.
        at = body + avail + (avail & 1);
    }
    if (!format) throw fail("no format chunk");
    if (!data) throw fail("no data chunk");
    if (channels <= 0 || rate <= 0) throw fail("bad channel count or sample rate");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) throw fail(fmt::format("unsupported encoding (format {}, {} bits)", format, bits));
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    std::vector<std::int16_t> samples(dataSize / width);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint8_t* p = data + i * width;
        if (flt) {
            float f;
            std::memcpy(&f, p, 4);
            // Clamping first keeps the scaled value within -32767..32767, which fits 16 bits; 0.5
            // becomes 16384.
            samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0
            // becomes -32768.
            samples[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
        } else {
            // The top two bytes of a little-endian sample of any width.
            samples[i] = static_cast<std::int16_t>(Le16(p + width - 2));
        }
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, Wave wave, float amplitude,
                                           int sampleRate) {
    // A negative length gives no samples, and the loop, with its n - 1, is then not entered.
    const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    std::vector<std::int16_t> s(n);
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const float fade = 0.005f * static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float phase = std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
        float v = wave == Wave::Sine ? phase : wave == Wave::Square ? (phase >= 0.0f ? 1.0f : -1.0f) : noise(rng);
        // The distance to the nearer end scales the gain over the first and last 5 ms: at 22050 Hz
        // fade is 110.25, so sample 55 plays at about half amplitude, and the first and last
        // samples are zero.
        const float edge = std::min(static_cast<float>(i), static_cast<float>(n - 1 - i));
        v *= amplitude * std::min(1.0f, edge / fade);
        s[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::LoadResource(const std::filesystem::path& file, const std::string& path) {
    std::string_view name = path;
    // Checking the slash keeps a name such as "audiobook/x" whole, while "audio/ui/click" becomes
    // "ui/click".
    if (name.starts_with(AudioClips::kFolder) && name.size() > AudioClips::kFolder.size() &&
        name[AudioClips::kFolder.size()] == '/')
        name.remove_prefix(AudioClips::kFolder.size() + 1);
    return FromWav(std::string(name), file);
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    return Resources::Require<AudioClip>(PathOf(name));
}

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    // The path is built before clip is moved into the cache, since it reads the clip's name; clip
    // must not be null.
    std::string path = PathOf(clip->name());
    Resources::Add<AudioClip>(std::move(path), std::move(clip));
}
bool AudioClips::Has(std::string_view name) { return Resources::Find<AudioClip>(PathOf(name)) != nullptr; }

}  // namespace engine
