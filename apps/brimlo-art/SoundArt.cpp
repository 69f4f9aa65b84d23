// The game's sounds, synthesised: every clip the settings name ("Catch", "Goal", "Dog hurt",
// "Throw", "Football kick", "Bee fly", "Round fail", "Round win", "Paper on fire", "Tap",
// "New map", "Wall hit") and the looping "Music background". Clips are short and levelled to one loudness;
// the music is quieter, so that it sits under them.
#include "ArtBook.h"
#include "Synth.h"

#include <cmath>
#include <numbers>

namespace brimlo::art {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kClipRms = -17.0f, kClipPeak = -1.0f;  // dB below full scale
constexpr float kMusicRms = -22.0f;

auto Const(float v) {
    return [v](float) { return v; };
}

// A bell-like note: a few inharmonic partials that die away at their own rates.
Sound Bell(float hz, float seconds, float brightness = 1.0f) {
    Sound s(seconds);
    const float partials[4][3] = {{1.0f, 1.0f, 0.6f}, {2.0f, 0.45f, 0.3f}, {3.01f, 0.25f * brightness, 0.18f}, {4.2f, 0.12f * brightness, 0.1f}};
    for (const auto& p : partials) s.Mix(Tone(seconds, Wave::Sine, Const(hz * p[0]), Pluck(0.004f, p[2])), 0.0f, p[1]);
    return s;
}

Sound Tap() {
    Sound s(0.09f);
    s.Mix(Tone(0.09f, Wave::Sine, Glide(1250.0f, 720.0f, 0.05f, 0.5f), Pluck(0.002f, 0.025f)));
    Sound click = Noise(0.02f, 3, Pluck(0.001f, 0.004f));
    HighPass(click, 3000.0f);
    s.Mix(click, 0.0f, 0.35f);
    return s;
}

Sound WallHit() {
    // The roll against a wall: a soft cardboard knock with a papery slap on top. It plays on every
    // bounce, up to ten in a flight, so it is short and dies before the next one.
    const float d = 0.11f;
    Sound s(d);
    s.Mix(Tone(d, Wave::Sine, Glide(340.0f, 150.0f, 0.04f, 0.7f), Pluck(0.0015f, 0.03f)));
    s.Mix(Tone(0.05f, Wave::Triangle, Const(610.0f), Pluck(0.001f, 0.01f)), 0.0f, 0.3f);
    Sound slap = Noise(0.04f, 53, Pluck(0.0005f, 0.007f));
    BandPass(slap, Const(2200.0f), 1.1f);
    s.Mix(slap, 0.0f, 0.5f);
    return s;
}

Sound Throw() {
    // A whoosh: filtered noise sweeping up as it swells and fades.
    const float d = 0.32f;
    Sound s = Noise(d, 7, [d](float t) { return std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / d)) * (t < d * 0.35f ? t / (d * 0.35f) : 1.0f); });
    BandPass(s, Glide(500.0f, 2400.0f, d, 0.8f), 2.2f);
    s.Mix(Tone(d, Wave::Sine, Glide(180.0f, 90.0f, 0.12f), Pluck(0.01f, 0.05f)), 0.0f, 0.25f);
    return s;
}

Sound FootballKick() {
    Sound s(0.28f);
    s.Mix(Tone(0.28f, Wave::Sine, Glide(160.0f, 48.0f, 0.09f, 0.6f), Pluck(0.002f, 0.07f)));
    s.Mix(Tone(0.06f, Wave::Triangle, Const(420.0f), Pluck(0.001f, 0.012f)), 0.0f, 0.35f);
    Sound slap = Noise(0.05f, 11, Pluck(0.0005f, 0.008f));
    HighPass(slap, 1800.0f);
    s.Mix(slap, 0.0f, 0.6f);
    return s;
}

Sound BeeFly() {
    // A buzz passing by: a wobbling saw through a soft filter, with a flutter of wings.
    const float d = 0.55f;
    Sound s = Tone(d, Wave::Saw, [](float t) { return 205.0f + 30.0f * t + 9.0f * std::sin(kTau * 11.0f * t); },
                   [d](float t) { return (0.55f + 0.45f * std::sin(kTau * 31.0f * t)) * std::sin(std::numbers::pi_v<float> * t / d); });
    LowPass(s, [d](float t) { return 1400.0f + 1400.0f * std::sin(std::numbers::pi_v<float> * t / d); });
    BandPass(s, Const(900.0f), 0.9f);
    return s;
}

Sound Catch() {
    Sound s(0.5f);
    s.Mix(Bell(NoteHz(15), 0.3f), 0.0f, 0.7f);   // C6
    s.Mix(Bell(NoteHz(22), 0.4f), 0.08f, 0.6f);  // G6
    Sound rustle = Noise(0.12f, 17, Pluck(0.005f, 0.04f));
    BandPass(rustle, Const(3500.0f), 1.2f);
    s.Mix(rustle, 0.0f, 0.35f);
    return s;
}

Sound Goal() {
    // A crowd's roar rising under a bright brass chord.
    const float d = 1.1f;
    Sound s(d);
    Sound crowd = Noise(d, 23, Adsr(0.18f, 0.3f, 0.7f, 0.45f, d), 0.6f);
    BandPass(crowd, [](float t) { return 700.0f + 300.0f * std::sin(kTau * 3.0f * t); }, 0.7f);
    s.Mix(crowd, 0.0f, 0.8f);
    for (int n : {3, 7, 10, 15}) {  // C5 E5 G5 C6
        Sound brass = Tone(d - 0.1f, Wave::Saw, [n](float t) { return NoteHz(n) * (1.0f + 0.004f * std::sin(kTau * 5.5f * t)); },
                           Adsr(0.03f, 0.2f, 0.6f, 0.35f, d - 0.1f));
        LowPass(brass, [](float t) { return 900.0f + 2500.0f * std::min(1.0f, t / 0.1f); });
        s.Mix(brass, 0.05f, 0.22f);
    }
    return s;
}

Sound DogHurt() {
    // Two yelps: a voice gliding down through an "ai" vowel.
    Sound s(0.5f);
    for (int i = 0; i < 2; ++i) {
        const float d = i == 0 ? 0.2f : 0.16f;
        const float top = i == 0 ? 950.0f : 820.0f;
        Sound yelp = Tone(d, Wave::Saw, [top, d](float t) { return top - (top - 480.0f) * std::pow(t / d, 0.7f); }, Adsr(0.008f, 0.05f, 0.7f, 0.06f, d));
        Sound vowel = yelp;
        BandPass(vowel, Glide(1400.0f, 900.0f, d), 3.0f);
        BandPass(yelp, Const(2600.0f), 4.0f);
        s.Mix(vowel, i == 0 ? 0.0f : 0.24f, 1.0f);
        s.Mix(yelp, i == 0 ? 0.0f : 0.24f, 0.4f);
    }
    return s;
}

Sound RoundFail() {
    // The sad trombone: four falling notes, the last one wobbling.
    const float d = 1.15f;
    Sound s(d);
    const int notes[4] = {-2, -3, -4, -5};  // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        const float at = 0.2f * static_cast<float>(i), len = i == 3 ? 0.55f : 0.2f;
        const float hz = NoteHz(notes[i]) * 0.5f;
        Sound horn = Tone(len, Wave::Saw, [hz, i](float t) { return hz * (1.0f + (i == 3 ? 0.02f * std::sin(kTau * 6.0f * t) : 0.0f)); },
                          Adsr(0.02f, 0.05f, 0.8f, i == 3 ? 0.25f : 0.04f, len));
        LowPass(horn, [len](float t) { return 500.0f + 1400.0f * std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / len)); });
        s.Mix(horn, at);
    }
    return s;
}

Sound RoundWin() {
    const float d = 1.3f;
    Sound s(d);
    const int notes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) s.Mix(Bell(NoteHz(notes[i]), 0.6f, 1.2f), 0.1f * static_cast<float>(i), 0.55f);
    for (int n : {3, 7, 10, 15}) {
        Sound chord = Tone(0.8f, Wave::Triangle, Const(NoteHz(n)), Adsr(0.02f, 0.2f, 0.5f, 0.4f, 0.8f));
        s.Mix(chord, 0.42f, 0.18f);
    }
    Sound sparkle = Noise(0.6f, 29, Pluck(0.01f, 0.2f));
    HighPass(sparkle, 6000.0f);
    s.Mix(sparkle, 0.42f, 0.12f);
    Echo(s, 0.12f, 0.3f, 0.35f);
    return s;
}

Sound PaperOnFire() {
    // A flare, then crackling: the level is lost when this has played out, so it stays short.
    const float d = 0.8f;
    Sound s(d);
    Sound roar = Noise(d, 31, Adsr(0.03f, 0.25f, 0.5f, 0.4f, d), 0.85f);
    LowPass(roar, Glide(2500.0f, 600.0f, d));
    s.Mix(roar, 0.0f, 0.9f);
    Random rng(37);
    for (int i = 0; i < 26; ++i) {
        const float at = rng.Range(0.0f, d - 0.05f);
        Sound crack = Noise(0.012f, 40 + static_cast<std::uint64_t>(i), Pluck(0.0005f, 0.002f));
        HighPass(crack, 2500.0f);
        s.Mix(crack, at, rng.Range(0.4f, 1.0f) * (1.0f - at / d));
    }
    return s;
}

Sound NewMap() {
    // A rising run of bells with a shimmer: something new has been won.
    const float d = 1.1f;
    Sound s(d);
    const int notes[6] = {10, 14, 17, 22, 26, 29};  // G5 B5 D6 G6 B6 D7
    for (int i = 0; i < 6; ++i) s.Mix(Bell(NoteHz(notes[i]), 0.5f, 0.8f), 0.07f * static_cast<float>(i), 0.4f);
    Sound shimmer = Tone(0.7f, Wave::Sine, [](float t) { return 2600.0f + 700.0f * std::sin(kTau * 9.0f * t); }, Adsr(0.2f, 0.2f, 0.4f, 0.3f, 0.7f));
    s.Mix(shimmer, 0.3f, 0.1f);
    Echo(s, 0.09f, 0.35f, 0.3f);
    return s;
}

// The music: eight bars at 120 beats a minute (16 seconds), C major, looping. It is rendered three
// times over and the middle pass is kept, so the echoes of its end ring on into its start.
Sound Music() {
    constexpr float beat = 0.5f, bar = 4.0f * beat, loop = 8.0f * bar;
    Sound all(loop * 3.0f);
    auto place = [&](const Sound& note, float at, float gain) {
        for (int k = 0; k < 3; ++k) all.Mix(note, at + loop * static_cast<float>(k), gain);
    };
    // Chords as semitones from A4: C, Am, F, G, C, Am, Dm7, G.
    const std::vector<std::vector<int>> chords = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7},
                                                  {-9, -5, -2}, {-12, -9, -5}, {-7, -4, 0},    {-14, -10, -7}};
    const int roots[8] = {-21, -24, -28, -26, -21, -24, -19, -26};
    for (int b = 0; b < 8; ++b) {
        const float t0 = bar * static_cast<float>(b);
        for (int q = 0; q < 4; ++q) {
            // Bass: the root on the beat, its octave on the half beat after beats 2 and 4.
            place(Tone(0.42f, Wave::Triangle, Const(NoteHz(roots[b])), Pluck(0.005f, 0.18f)), t0 + beat * static_cast<float>(q), 0.55f);
            if (q % 2 == 1) place(Tone(0.2f, Wave::Triangle, Const(NoteHz(roots[b] + 12)), Pluck(0.005f, 0.08f)), t0 + beat * (static_cast<float>(q) + 0.5f), 0.35f);
            // Off-beat chord plucks.
            Sound pluck(0.25f);
            for (int n : chords[static_cast<std::size_t>(b)]) pluck.Mix(Tone(0.25f, Wave::Square, Const(NoteHz(n + 12)), Pluck(0.004f, 0.06f)), 0.0f, 0.33f);
            LowPass(pluck, Const(1800.0f));
            place(pluck, t0 + beat * (static_cast<float>(q) + 0.5f), 0.22f);
            // Drums: kick on 1 and 3, snare on 2 and 4, a hat every half beat.
            if (q % 2 == 0) place(Tone(0.2f, Wave::Sine, Glide(130.0f, 45.0f, 0.1f, 0.6f), Pluck(0.002f, 0.08f)), t0 + beat * static_cast<float>(q), 0.75f);
            if (q % 2 == 1) {
                Sound snare = Noise(0.18f, 101 + static_cast<std::uint64_t>(b * 4 + q), Pluck(0.001f, 0.05f));
                HighPass(snare, 1200.0f);
                snare.Mix(Tone(0.1f, Wave::Triangle, Glide(240.0f, 180.0f, 0.05f), Pluck(0.001f, 0.03f)), 0.0f, 0.5f);
                place(snare, t0 + beat * static_cast<float>(q), 0.3f);
            }
            for (int h = 0; h < 2; ++h) {
                Sound hat = Noise(0.05f, 201 + static_cast<std::uint64_t>(b * 8 + q * 2 + h), Pluck(0.0005f, 0.012f));
                HighPass(hat, 7000.0f);
                place(hat, t0 + beat * (static_cast<float>(q) + 0.5f * static_cast<float>(h)), h ? 0.12f : 0.08f);
            }
        }
    }
    // The tune: (bar, beat, length in beats, semitones from A4).
    struct Note {
        int bar;
        float at, length;
        int pitch;
    };
    const std::vector<Note> tune = {
        {0, 0, 0.5f, 7},   {0, 0.5f, 0.5f, 10}, {0, 1, 0.5f, 12},   {0, 1.5f, 0.5f, 10}, {0, 2, 1, 7},       {0, 3, 1, 3},
        {1, 0, 0.5f, 5},   {1, 0.5f, 0.5f, 7},  {1, 1, 0.5f, 3},    {1, 1.5f, 0.5f, 0},  {1, 2, 1.5f, 3},
        {2, 0, 0.5f, 8},   {2, 0.5f, 0.5f, 12}, {2, 1, 1, 15},      {2, 2, 0.5f, 12},    {2, 2.5f, 0.5f, 10}, {2, 3, 1, 8},
        {3, 0, 1, 10},     {3, 1, 0.5f, 5},     {3, 1.5f, 0.5f, 7}, {3, 2, 0.5f, 8},     {3, 2.5f, 0.5f, 7},  {3, 3, 1, 5},
        {4, 0, 0.5f, 7},   {4, 0.5f, 0.5f, 10}, {4, 1, 0.5f, 15},   {4, 1.5f, 0.5f, 14}, {4, 2, 0.5f, 12},   {4, 2.5f, 0.5f, 10}, {4, 3, 1, 7},
        {5, 0, 0.5f, 12},  {5, 0.5f, 0.5f, 10}, {5, 1, 0.5f, 7},    {5, 1.5f, 0.5f, 3},  {5, 2, 1, 5},       {5, 3, 1, 7},
        {6, 0, 0.5f, 8},   {6, 0.5f, 0.5f, 7},  {6, 1, 0.5f, 5},    {6, 1.5f, 0.5f, 3},  {6, 2, 0.5f, 5},    {6, 2.5f, 0.5f, 8},  {6, 3, 1, 12},
        {7, 0, 1.5f, 10},  {7, 1.5f, 0.5f, 2},  {7, 2, 0.5f, 5},    {7, 2.5f, 0.5f, 10}, {7, 3, 0.5f, 8},    {7, 3.5f, 0.5f, 5},
    };
    Sound lead(loop * 3.0f);
    for (const Note& n : tune) {
        const float len = n.length * beat;
        const float hz = NoteHz(n.pitch);
        Sound v = Tone(len + 0.15f, Wave::Triangle, [hz](float t) { return hz * (1.0f + 0.005f * std::sin(kTau * 5.0f * t) * std::min(1.0f, t * 4.0f)); },
                       Adsr(0.01f, 0.12f, 0.55f, 0.12f, len + 0.15f));
        v.Mix(Tone(len + 0.15f, Wave::Sine, Const(hz * 2.0f), Adsr(0.01f, 0.08f, 0.3f, 0.1f, len + 0.15f)), 0.0f, 0.25f);
        for (int k = 0; k < 3; ++k) lead.Mix(v, bar * static_cast<float>(n.bar) + beat * n.at + loop * static_cast<float>(k), 0.4f);
    }
    Echo(lead, beat * 0.75f, 0.3f, 0.4f);
    all.Mix(lead);
    Sound middle(loop);
    const auto from = static_cast<std::size_t>(loop * kSampleRate);
    for (std::size_t i = 0; i < middle.size(); ++i) middle[i] = all[from + i];
    return middle;
}

}  // namespace

void MakeSounds(Book& book) {
    ArtFiles& files = book.files;
    auto clip = [&](const char* file, Sound s, float fadeOutMs = 20.0f) { files.AddBytes(std::string("audio/") + file + ".wav", FinishClip(std::move(s), kClipRms, kClipPeak, 3.0f, fadeOutMs)); };
    clip("tap", Tap(), 10.0f);
    clip("wall_hit", WallHit(), 10.0f);
    clip("throw", Throw());
    clip("football_kick", FootballKick());
    clip("bee_fly", BeeFly());
    clip("catch", Catch());
    clip("goal", Goal(), 60.0f);
    clip("dog_hurt", DogHurt());
    clip("round_fail", RoundFail(), 60.0f);
    clip("round_win", RoundWin(), 60.0f);
    clip("paper_on_fire", PaperOnFire(), 60.0f);
    clip("new_map", NewMap(), 60.0f);
    files.AddBytes("audio/music_background.wav", FinishLoop(Music(), kMusicRms, kClipPeak));
}

}  // namespace brimlo::art
