/*
 * Builds sounds as float samples and turns them into WAV bytes. Tone and Noise fill a Sound by
 * asking their envelope and pitch functions for a value at each sample's time; the filters then
 * rework it in place, and Mix layers one Sound onto another. FinishClip or FinishLoop comes last,
 * setting the level and passing the buffer to Wav. Samples may go beyond 1 along the way, since
 * only Wav clamps them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float WaveAt(Wave w, float phase) {  // phase in cycles, 0..1
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// Every voice ends on silence: a cut-off tail would click.
void FadeTail(Sound& s) {
    // 4 ms is 176 samples, or the whole sound if it is shorter. The last sample is multiplied by
    // exactly 0, the one 88 before it by 0.5.
    const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(0.004f * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

std::vector<std::uint8_t> Wav(const Sound& s) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data. One second has
    // 88200 data bytes, so this holds 88236.
    PutLe32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, kSampleRate);
    PutLe32(out, kSampleRate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Clamping comes before the conversion because a value past full scale would wrap to the
        // opposite sign in 16 bits.
        const long v = std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f);
        PutLe16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

void Level(Sound& s, float rmsDb, float peakDb) {
    const float rms = s.Rms(), peak = s.Peak();
    if (rms <= 0.0f || peak <= 0.0f) return;
    // The smaller gain wins, so the peak ceiling beats the loudness target. With RMS 0.1, peak 0.5
    // and targets of -14 and -1 dB the gains are 1.995 and 1.78; 1.78 is used and the clip stays
    // quieter than asked.
    const float gain = std::min(std::pow(10.0f, rmsDb / 20.0f) / rms, std::pow(10.0f, peakDb / 20.0f) / peak);
    for (float& v : s.samples()) v *= gain;
}

}  // namespace

// The buffer never grows: whatever of `other` runs past its end is dropped, and a negative `at`
// counts as 0.
void Sound::Mix(const Sound& other, float at, float gain) {
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * kSampleRate);
    for (std::size_t i = 0; i < other.size() && start + i < samples_.size(); ++i) samples_[start + i] += other[i] * gain;
}

float Sound::Peak() const {
    float p = 0.0f;
    for (float v : samples_) p = std::max(p, std::abs(v));
    return p;
}

float Sound::Rms() const {
    double sum = 0.0;
    for (float v : samples_) sum += static_cast<double>(v) * v;
    return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

Sound Tone(float seconds, Wave wave, const std::function<float(float)>& hz, const std::function<float(float)>& amplitude) {
    Sound s(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        s[i] = WaveAt(wave, static_cast<float>(phase)) * amplitude(t);
        // Adding up phase step by step keeps the wave continuous while hz changes; computing it
        // from hz(t) * t would make it jump. At 440 Hz each sample adds about 0.00998 cycles.
        phase += static_cast<double>(hz(t)) / kSampleRate;
        phase -= std::floor(phase);
    }
    // Square and saw edges alias: a gentle smoothing keeps them from sounding harsh.
    if (wave == Wave::Square || wave == Wave::Saw) LowPass(s, [](float) { return 9000.0f; });
    FadeTail(s);
    return s;
}

Sound Noise(float seconds, std::uint64_t seed, const std::function<float(float)>& amplitude, float colour) {
    Sound s(seconds);
    Random rng(seed);
    float smooth = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float white = rng.Range(-1.0f, 1.0f);
        smooth = smooth * colour + white * (1.0f - colour);
        // Smoothing lowers the noise's RMS by sqrt((1 - colour) / (1 + colour)), so dividing by
        // that restores it: colour 0.9 gives 0.229, a boost of about 4.4. The 1e-3 floor caps the
        // boost near 32 as colour nears 1.
        s[i] = (colour > 0.0f ? smooth / std::sqrt(std::max(1e-3f, (1.0f - colour) / (1.0f + colour))) : white) *
               amplitude(static_cast<float>(i) / kSampleRate);
    }
    FadeTail(s);
    return s;
}

std::function<float(float)> Pluck(float attack, float decay) {
    return [=](float t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

std::function<float(float)> Adsr(float a, float d, float sustain, float r, float length) {
    return [=](float t) {
        float v;
        if (t < a)
            v = t / a;
        else if (t < a + d)
            v = 1.0f - (1.0f - sustain) * (t - a) / d;
        else
            v = sustain;
        // `length` includes the release, which scales whatever stage is running, so a short note
        // still fades without a jump. With sustain 0.6, r 0.1 and length 0.5, t = 0.45 gives 0.3.
        if (t > length - r) v *= std::max(0.0f, (length - t) / r);
        return std::max(0.0f, v);
    };
}

std::function<float(float)> Glide(float from, float to, float seconds, float curve) {
    return [=](float t) {
        const float u = std::clamp(t / seconds, 0.0f, 1.0f);
        // A curve above 1 starts slowly: 200 to 100 with curve 2 is still at 175 halfway.
        return from + (to - from) * std::pow(u, curve);
    };
}

void LowPass(Sound& s, const std::function<float(float)>& cutoff) {
    float y = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float fc = std::clamp(cutoff(static_cast<float>(i) / kSampleRate), 10.0f, kSampleRate * 0.45f);
        const float a = 1.0f - std::exp(-kTau * fc / kSampleRate);
        y += a * (s[i] - y);
        s[i] = y;
    }
}

void HighPass(Sound& s, float cutoff) {
    const float a = std::exp(-kTau * cutoff / kSampleRate);
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        low = a * low + (1.0f - a) * s[i];
        // `low` must take in the unfiltered sample before this line overwrites it.
        s[i] -= low;
    }
}

void BandPass(Sound& s, const std::function<float(float)>& centre, float q) {
    // A state-variable filter: its band output.
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The cap of 8820 Hz holds f to about 1.18; this form of filter grows unstable as f rises.
        const float fc = std::clamp(centre(static_cast<float>(i) / kSampleRate), 20.0f, kSampleRate * 0.2f);
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * fc / kSampleRate);
        low += f * band;
        const float high = s[i] - low - band / q;
        band += f * high;
        s[i] = band;
    }
}

void Echo(Sound& s, float delay, float feedback, float mix) {
    const auto d = static_cast<std::size_t>(delay * kSampleRate);
    if (d == 0) return;
    std::vector<float> wet(s.size(), 0.0f);
    // wet feeds back into itself, so one click returns at feedback, then feedback squared, each d
    // samples apart. It has its own buffer so that s stays dry while it is read.
    for (std::size_t i = d; i < s.size(); ++i) wet[i] = (s[i - d] + wet[i - d]) * feedback;
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix;
}

void SoftClip(Sound& s, float drive) {
    // Dividing by tanh(drive) keeps full scale at full scale; at drive 2, an input of 0.5 comes
    // out near 0.79.
    for (float& v : s.samples()) v = std::tanh(v * drive) / std::tanh(drive);
}

std::vector<std::uint8_t> FinishClip(Sound s, float rmsDb, float peakDb, float fadeInMs, float fadeOutMs) {
    // Remove any offset first, so the faded edges meet silence.
    double mean = 0.0;
    for (float v : s.samples()) mean += v;
    mean /= std::max<std::size_t>(1, s.size());
    for (float& v : s.samples()) v -= static_cast<float>(mean);
    // Levelling follows the offset removal because an offset would count towards both RMS and
    // peak. The fades come after and only lower samples, so the ceiling still holds.
    Level(s, rmsDb, peakDb);
    const auto in = static_cast<std::size_t>(fadeInMs * 0.001f * kSampleRate);
    const auto out = static_cast<std::size_t>(fadeOutMs * 0.001f * kSampleRate);
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    return Wav(s);
}

std::vector<std::uint8_t> FinishLoop(Sound s, float rmsDb, float peakDb) {
    Level(s, rmsDb, peakDb);
    return Wav(s);
}

// 0 gives 440 Hz, 12 gives 880 and -9 about 261.6.
float NoteHz(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

}  // namespace brimlo::art
