#pragma once
// A small synthesiser for the game's sounds: oscillators and noise written into a mono float
// buffer, envelopes, filters, an echo, and the finishing every clip gets (levelled loudness,
// a peak ceiling, faded edges) before it becomes 16-bit WAV bytes.
#include "Random.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace brimlo::art {

constexpr int kSampleRate = 44100;

class Sound {
public:
    explicit Sound(float seconds) : samples_(static_cast<std::size_t>(seconds * kSampleRate), 0.0f) {}
    std::size_t size() const { return samples_.size(); }
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    std::vector<float>& samples() { return samples_; }

    // Adds `other` from `at` seconds on, scaled.
    void Mix(const Sound& other, float at = 0.0f, float gain = 1.0f);
    float Peak() const;
    float Rms() const;

private:
    std::vector<float> samples_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// One voice: a wave whose frequency and loudness follow functions of time (seconds from its start).
Sound Tone(float seconds, Wave wave, const std::function<float(float)>& hz, const std::function<float(float)>& amplitude);
// Noise shaped by a loudness curve; `colour` from 0 (white) towards 1 (dark) smooths it.
Sound Noise(float seconds, std::uint64_t seed, const std::function<float(float)>& amplitude, float colour = 0.0f);

// Envelopes, as functions of time for the tone and noise makers.
std::function<float(float)> Pluck(float attack, float decay);                   // fast rise, exponential fall
std::function<float(float)> Adsr(float attack, float decay, float sustain, float release, float length);
std::function<float(float)> Glide(float from, float to, float seconds, float curve = 1.0f);  // from -> to, then held

// Filters in place.
void LowPass(Sound& s, const std::function<float(float)>& cutoffHz);
void HighPass(Sound& s, float cutoffHz);
void BandPass(Sound& s, const std::function<float(float)>& centreHz, float q);
void Echo(Sound& s, float delay, float feedback, float mix);
void SoftClip(Sound& s, float drive);

// Levels a clip to `rmsDb` (dB below full scale) without letting its peak pass `peakDb`, fades
// its first and last milliseconds, and returns the 16-bit mono WAV file.
std::vector<std::uint8_t> FinishClip(Sound s, float rmsDb, float peakDb, float fadeInMs, float fadeOutMs);
// The same levelling for a loop, without fades: its end runs on into its start.
std::vector<std::uint8_t> FinishLoop(Sound s, float rmsDb, float peakDb);

float NoteHz(int semitonesFromA4);

}  // namespace brimlo::art
