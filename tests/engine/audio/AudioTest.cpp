/*
 * Checks the audio layer without a sound device, from WAV bytes through mixer maths to playing
 * sources. WAV files are built in memory byte by byte, so a case can vary format, sample size and
 * chunk layout and compare the parsed clip with known numbers. The source tests run on the engine
 * fixture: they start sounds on AudioSource components, move time with the driver, and read play
 * counts and voice gains from the silent backend. Mixer state is shared by the whole process, so a
 * level set through AudioMixer::Main() reaches every sound routed through it.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Errors.h"
#include "engine/modules/EngineReset.h"
#include "support/EngineFixture.h"

#include <cstring>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

// A WAV file in memory: header, an optional extra chunk before the data, then `frames` of silence.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, int frames, bool extraChunk = false) {
    // Layout without the extra chunk: 12 bytes of RIFF header, 24 of format chunk, 8 of data
    // header, then samples, so samples start at byte 44.
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on any host:
    // 44100 is 0xAC44 and goes out as 44 AC 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // For 66150 stereo 16-bit frames this is 66150 * 2 * 16 / 8 = 264600 bytes. Multiplying before
    // the division keeps 4-bit samples from rounding to zero bytes each.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    tag("RIFF");
    put32(0);  // size: readers must not depend on it
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    if (extraChunk) {
        tag("LIST");
        // The size field says 3 while 4 bytes follow, since RIFF chunks are padded to an even
        // length and the pad is not counted. A reader that skips only 3 bytes lands on the pad and
        // misses the data tag.
        put32(3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size: padded to even
    }
    tag("data");
    put32(dataBytes);
    // 8-bit PCM is unsigned, so its silence is the midpoint 128. The wider PCM formats are signed
    // and float is centred on zero, so their silence is zero bytes.
    b.insert(b.end(), dataBytes, format == 1 && bits == 8 ? 128 : 0);
    return b;
}

struct WavCase {
    const char* name;
    int format, channels, rate, bits, frames;
    bool extra;
    float seconds;
};

class WavLength : public ::testing::TestWithParam<WavCase> {};

// A frame holds one sample per channel, so the channel count must not stretch the length: 66150
// stereo frames at 44100 per second last 1.5 seconds, not 3.
TEST_P(WavLength, LengthIsFramesOverRate) {
    const WavCase& c = GetParam();
    auto clip = AudioClip::FromWavBytes("clip", Wav(c.format, c.channels, c.rate, c.bits, c.frames, c.extra));
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavLength,
                         ::testing::Values(WavCase{"Mono8Bit", 1, 1, 8000, 8, 4000, false, 0.5f},
                                           WavCase{"Stereo16Bit", 1, 2, 44100, 16, 66150, false, 1.5f},
                                           WavCase{"ChunkBeforeData", 1, 1, 22050, 16, 2205, true, 0.1f},
                                           WavCase{"Float32", 3, 2, 48000, 32, 12000, false, 0.25f},
                                           WavCase{"Pcm24", 1, 1, 16000, 24, 8000, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipFile, MalformedFilesAreContentErrors) {
    EXPECT_THROW(AudioClip::FromWavBytes("x", {'R', 'I', 'F', 'F'}), engine::ContentError);
    // The uncut file is 64 bytes, 44 before the samples and 20 of samples. Cutting it at 36 leaves
    // a whole format chunk and drops the data tag.
    auto noData = Wav(1, 1, 8000, 16, 10);
    noData.resize(36);  // header only
    EXPECT_THROW(AudioClip::FromWavBytes("x", noData), engine::ContentError);
    EXPECT_THROW(AudioClip::FromWavBytes("x", Wav(2, 1, 8000, 4, 10)), engine::ContentError);  // ADPCM
    EXPECT_THROW(AudioClip::FromWav("x", "/no/such/file.wav"), engine::ContentError);
    EXPECT_THROW(engine::AudioClips::Get("no-such-clip"), engine::ContentError);
}

TEST(AudioClipFile, SynthesisedTonesHaveTheirLength) {
    auto tone = AudioClip::Tone("beep", 880.0f, 0.3f);
    EXPECT_NEAR(tone->length(), 0.3f, 1e-4f);
    EXPECT_EQ(tone->samples().front(), 0);  // faded in
    const auto loudest = *std::max_element(tone->samples().begin(), tone->samples().end());
    // The peak is 40% of the 16-bit maximum, about 13107. The margin of 50 allows for samples that
    // do not fall exactly on a crest.
    EXPECT_NEAR(loudest, 0.4f * 32767, 50);
}

struct DbCase {
    float db, gain;
};

// Gain is 10^(dB / 20), so -20 dB gives 0.1 and -6.0206 dB gives one half. The scale has a floor
// at -80 dB that counts as silence.
TEST(Mixer, DecibelsMapToGain) {
    for (const DbCase c : {DbCase{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-120, 0}, {6.0206f, 2}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
    EXPECT_EQ(AudioMixer::GainToDb(0.0f), -80.0f);
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
    // The formula alone would give -180 dB here; the result is held at the floor.
    EXPECT_EQ(AudioMixer::GainToDb(1e-9f), -80.0f);
}

class AudioSourceTest : public brimlo::test::EngineFixture {
protected:
    engine::NullAudioBackend& silent() { return engine::Audio::silent(); }
    engine::AudioSource* Source(float seconds = 0.5f) {
        auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        s->clip = AudioClip::Tone("beep", 440.0f, seconds);
        return s;
    }
};

// The first two plays are refused and must leave the count at 0, so the later count of 1 belongs
// to the play that was allowed.
TEST_F(AudioSourceTest, PlaysOnlyWhenActiveAndEnabledAndForTheClipsLength) {
    auto* s = Source(0.5f);
    s->SetEnabled(false);
    s->Play();
    EXPECT_EQ(silent().plays(), 0);
    s->SetEnabled(true);
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_EQ(silent().plays(), 0);
    s->gameObject().SetActive(true);

    s->Play();
    EXPECT_EQ(silent().plays(), 1);
    EXPECT_TRUE(s->isPlaying());
    driver.Seconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    // Now 0.6 seconds in all, past the end of the 0.5 second clip.
    driver.Seconds(0.2);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // Four clip lengths, so only looping can keep it playing.
    driver.Seconds(2.0);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);  // deactivating stops it
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheMasterParameterScalesPlayingAndNewSounds) {
    auto* fx = Source(5.0f);
    fx->SetVolume(0.5f);
    auto* music = Source(5.0f);
    music->output = "";  // not routed through the mixer
    fx->Play();
    music->Play();
    // Voices are kept in key order: the effect was started first and is read from the front, the
    // music second and is read from the back.
    auto gainOf = [&](const char*) { return silent().voices().rbegin()->second.gain; };
    EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.5f);

    EXPECT_TRUE(AudioMixer::Main().SetFloat("Master", -80.0f));
    EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.0f);
    EXPECT_FLOAT_EQ(gainOf("music"), 1.0f);
    float db = 0;
    EXPECT_TRUE(AudioMixer::Main().GetFloat("Master", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_FALSE(AudioMixer::Main().SetFloat("Music", 0.0f));

    AudioMixer::Main().SetFloat("Master", 0.0f);
    EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.5f);
    fx->mute = true;
    // Setting the mute field alone does not touch a voice that is already playing; ApplyGain
    // carries the new value to it.
    fx->ApplyGain();
    EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.0f);

    // A reset process starts at 0 dB again.
    AudioMixer::Main().SetFloat("Master", -10.0f);
    engine::ResetEngine();
    // db still holds -80 from the read above, so the 0 expected next has to come from this call.
    AudioMixer::Main().GetFloat("Master", db);
    EXPECT_EQ(db, 0.0f);
}

}  // namespace
