/*
 * Turns the .wav files of a content folder into one PNG, a 170-pixel row for each clip, with the
 * waveform above its spectrogram. DrawSoundPictures sorts the paths, has ReadWav load each clip,
 * and paints the row on a shared Canvas, asking Magnitude for the level behind each spectrogram
 * dot. The PNG is written only after all rows are drawn, so one unreadable clip ends the run with
 * 1 and no new picture.
 */
#include "SoundPictures.h"

#include "Canvas.h"
#include "engine/backend/sdl/SdlPng.h"
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace brimlo::art {
namespace {

// Expects the layout that Wav in Synth.cpp writes: a 44-byte header with the rate at byte 24, low
// byte first, then mono 16-bit samples. A file that can't be opened gives no bytes and returns
// false. Samples are appended, so `out` should come in empty.
bool ReadWav(const std::filesystem::path& path, std::vector<float>& out, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 44) return false;
    rate = static_cast<int>(b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24));
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) out.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8))) / 32768.0f);
    return true;
}

// The magnitude at one frequency over a window (the Goertzel recurrence), Hann-weighted.
float Magnitude(const std::vector<float>& x, std::size_t from, std::size_t n, float hz, int rate) {
    const float w = 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate);
    const float k = 2.0f * std::cos(w);
    float s1 = 0.0f, s2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n));
        const float v = from + i < x.size() ? x[from + i] * hann : 0.0f;
        const float s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // A steady sine of amplitude A sums to about A * n / 4 under the Hann weights, so 4 / n brings
    // the result back to A. Rounding can push the power just below zero, hence the floor before
    // the root.
    return std::sqrt(std::max(0.0f, s1 * s1 + s2 * s2 - k * s1 * s2)) / static_cast<float>(n) * 4.0f;
}

}  // namespace

int DrawSoundPictures(const std::filesystem::path& content, const std::filesystem::path& png, std::ostream& err) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(content / "audio"))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(files.begin(), files.end());
    const int rowHeight = 170, width = 1200, label = 0;
    Canvas c(width, rowHeight * static_cast<int>(files.size()), 1.0f, {0.0f, 0.0f});
    c.FillAll(Rgba::Hex("#1B1726"));
    const int bins = 96;
    for (std::size_t row = 0; row < files.size(); ++row) {
        std::vector<float> x;
        int rate = 0;
        if (!ReadWav(files[row], x, rate) || rate <= 0) {
            err << "brimlo-art sounds: " << files[row].string() << " is not a WAV file\n";
            return 1;
        }
        const int top = static_cast<int>(row) * rowHeight;
        const float seconds = static_cast<float>(x.size()) / static_cast<float>(rate);
        // Every clip on one time scale (1.3 s across); the music, longer, is squeezed to fit.
        const float shown = std::max(1.3f, seconds);
        const int cols = width - label;
        // Waveform: the top 50 pixels.
        for (int col = 0; col < cols; ++col) {
            // Each column takes the samples from a up to, not including, b. At 44100 Hz and 1.3 s
            // a column spans 47.775 samples, so column 1 covers 47 to 94.
            const auto a = static_cast<std::size_t>(static_cast<float>(col) / static_cast<float>(cols) * shown * static_cast<float>(rate));
            const auto b = static_cast<std::size_t>(static_cast<float>(col + 1) / static_cast<float>(cols) * shown * static_cast<float>(rate));
            float peak = 0.0f;
            for (std::size_t i = a; i < b && i < x.size(); ++i) peak = std::max(peak, std::abs(x[i]));
            const int h = static_cast<int>(peak * 24.0f);
            for (int y = 25 - h; y <= 25 + h; ++y) c.At(label + col, top + 8 + y) = glm::vec4(0.55f, 0.85f, 1.0f, 1.0f);
        }
        // Spectrogram: 60 Hz to 12 kHz, log spaced.
        const std::size_t window = 1024;
        for (int col = 0; col < cols; col += 2) {
            const auto from = static_cast<std::size_t>(static_cast<float>(col) / static_cast<float>(cols) * shown * static_cast<float>(rate));
            if (from >= x.size()) break;
            for (int bin = 0; bin < bins; ++bin) {
                const float hz = 60.0f * std::pow(200.0f, static_cast<float>(bin) / static_cast<float>(bins - 1));
                const float db = 20.0f * std::log10(std::max(1e-6f, Magnitude(x, from, window, hz, rate)));
                // Maps -70 dB and below to 0 and -10 dB and above to 1; -40 dB gives 0.5.
                const float v = std::clamp((db + 70.0f) / 60.0f, 0.0f, 1.0f);
                const glm::vec4 colour(v * v, v * 0.8f, 0.3f + 0.7f * v * (1.0f - v), 1.0f);
                // Bin 0 lands 164 pixels down the row and bin 95 at 69, between the waveform,
                // which ends by 57, and the ticks, which start at 165.
                const int y = top + rowHeight - 6 - bin;
                c.At(label + col, y) = colour;
                c.At(label + col + 1 < width ? label + col + 1 : label + col, y) = colour;
            }
        }
        // A tick every tenth of a second along the bottom.
        for (float t = 0.0f; t < shown; t += shown > 2.0f ? 1.0f : 0.1f) {
            const int col = static_cast<int>(t / shown * static_cast<float>(cols));
            for (int y = 0; y < 5; ++y) c.At(label + col, top + rowHeight - 5 + y) = glm::vec4(1.0f);
        }
    }
    std::string error;
    const std::vector<std::uint8_t> bytes = engine::EncodePng(c.width(), c.height(), c.ToRgba8(), error);
    if (bytes.empty() || !engine::WriteFileAtomically(png, bytes, error)) {
        err << "brimlo-art sounds: " << png.string() << " could not be written " << error << "\n";
        return 1;
    }
    // The picture carries no text, so this list, in the same sorted order, tells which row is
    // which clip.
    for (std::size_t row = 0; row < files.size(); ++row) err << "row " << row + 1 << ": " << files[row].filename().string() << "\n";
    return 0;
}

}  // namespace brimlo::art
