// The shipped sounds: every name the settings play is authored and loads, and the clips are
// short, levelled to one loudness and start and end in silence; the music loops without a seam.
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/settings/Settings.h"
#include "game/registry/GameResources.h"
#include "engine/setup/EngineComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::string> SoundNames() {
    std::vector<std::string> names = {Settings::BackGroundSound, Settings::LoseSound, Settings::WinSound, Settings::PaperOnFireSound,
                                      Settings::TapSound, Settings::NewMap, Settings::WallHitSound};
    names.insert(names.end(), Settings::CatchSounds.begin(), Settings::CatchSounds.end());
    names.insert(names.end(), Settings::ThrowSounds.begin(), Settings::ThrowSounds.end());
    return names;
}

struct Levels {
    float seconds, peak, rms;  // peak and rms as fractions of full scale
    float first, last;         // the first and last samples
    float largestStep;         // the largest change from one sample to the next
};

Levels Measure(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    Levels l{clip.length(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (s.empty()) return l;
    double sum = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float v = static_cast<float>(s[i]) / 32768.0f;
        l.peak = std::max(l.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
        if (i > 0) l.largestStep = std::max(l.largestStep, std::abs(v - static_cast<float>(s[i - 1]) / 32768.0f));
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    l.first = static_cast<float>(s.front()) / 32768.0f;
    l.last = static_cast<float>(s.back()) / 32768.0f;
    return l;
}

float Db(float v) { return 20.0f * std::log10(std::max(v, 1e-9f)); }

class ShippedSounds : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
        resources = engine::GameObject::Create("Resources")->AddComponent<GameResources>();
        ASSERT_TRUE(resources->IsLoaded());
    }
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& sound) {
        if (!resources->AllSoundClips.Contains(sound)) return nullptr;
        return engine::AudioClips::Get(resources->AllSoundClips.At(sound));
    }
    GameResources* resources = nullptr;
};

TEST_F(ShippedSounds, EverySoundTheGamePlaysIsAuthoredAndLoads) {
    for (const std::string& name : SoundNames()) {
        ASSERT_TRUE(resources->AllSoundClips.Contains(name)) << "no sound clip for \"" << name << "\" in the registry";
        const auto clip = Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
    }
}

TEST_F(ShippedSounds, ClipsAreShortLevelledAndEnterAndLeaveInSilence) {
    for (const std::string& name : SoundNames()) {
        if (name == Settings::BackGroundSound) continue;
        SCOPED_TRACE(name);
        const Levels l = Measure(*Clip(name));
        EXPECT_LE(l.seconds, 1.5f) << "short";
        // The burn lasts as long as its sound before the level is lost.
        if (name == Settings::PaperOnFireSound) {
            EXPECT_LE(l.seconds, 1.0f);
        }
        EXPECT_LE(Db(l.peak), -0.9f) << "headroom below full scale";
        EXPECT_GE(Db(l.rms), -21.0f) << "as loud as the others";
        EXPECT_LE(Db(l.rms), -15.0f) << "as loud as the others";
        EXPECT_LT(std::abs(l.first), 0.002f) << "no click as it starts";
        EXPECT_LT(std::abs(l.last), 0.002f) << "no click as it stops";
    }
}

TEST_F(ShippedSounds, TheMusicLoopsWithoutASeamUnderTheClips) {
    const auto music = Clip(Settings::BackGroundSound);
    ASSERT_NE(music, nullptr);
    const Levels l = Measure(*music);
    EXPECT_GE(l.seconds, 8.0f);
    // From its last sample back to its first is no bigger a step than the music takes anyway.
    EXPECT_LE(std::abs(l.last - l.first), l.largestStep);
    EXPECT_LE(std::abs(l.last - l.first), 0.05f);
    const Levels tap = Measure(*Clip(Settings::TapSound));
    EXPECT_LT(Db(l.rms), Db(tap.rms) - 3.0f) << "quieter than the clips";
    EXPECT_LE(Db(l.peak), -0.9f);
}

}  // namespace
}  // namespace game
