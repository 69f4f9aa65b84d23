/*
 * Opens the real SDL audio backend, once on SDL's dummy driver and once with a driver name that
 * does not exist. In both tests Audio::backend() must end up as the silent backend, so the engine
 * has something to play into with or without a device.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <string>

namespace {

using SdlAudio = brimlo::test::EngineFixture;

// ctest sets SDL_AUDIODRIVER=dummy: a device that plays into nothing.
TEST_F(SdlAudio, TheDummyDevicePlaysAndStopsVoices) {
    if (!std::getenv("SDL_AUDIODRIVER")) GTEST_SKIP() << "run under ctest (SDL_AUDIODRIVER=dummy)";
    auto device = engine::SdlAudioBackend::Open();
    ASSERT_NE(device, nullptr);
    auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    s->clip = engine::AudioClip::Tone("beep", 440.0f, 2.0f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Destroying the device must put the silent backend in its place, or Audio would be left
    // pointing at a dead object.
    device.reset();
    EXPECT_EQ(&engine::Audio::backend(), static_cast<engine::IAudioBackend*>(&engine::Audio::silent()));
}

TEST_F(SdlAudio, WithoutADeviceTheGameRunsSilentWithOneLine) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = engine::SdlAudioBackend::Open();
    // The variable belongs to the whole process, so it is put back before the checks. One that was
    // not set is removed, since an empty value is not the same as none.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("runs silent", engine::LogLevel::Info));
    EXPECT_EQ(&engine::Audio::backend(), static_cast<engine::IAudioBackend*>(&engine::Audio::silent()));
}

}  // namespace
