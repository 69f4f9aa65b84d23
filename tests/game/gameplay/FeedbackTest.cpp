// What the player hears and feels in a flight: a knock on every bounce off a wall, and one
// vibration on the throw and on each way a flight ends in a burn, a hit on the thrower or a win,
// only while the vibration switch is on.
#include "engine/audio/Audio.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/standins/RecordingHaptics.h"
#include "engine/standins/Platform.h"
#include "support/game/MechanicsFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

// Every clip started, by name, in order.
class HeardClips final : public engine::IAudioBackend {
public:
    // Notes the clip's name and returns the number of clips so far as the handle, so handles start
    // at 1 and differ from each other. The loop flag and the gain are not recorded.
    int Play(const engine::AudioClip& clip, bool, float) override {
        names.push_back(clip.name());
        return static_cast<int>(names.size());
    }
    void Stop(int) override {}
    void SetGain(int, float) override {}
    // No clip counts as still sounding, so code that asks is told the sound is over at once.
    bool IsPlaying(int) const override { return false; }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }

    std::vector<std::string> names;
};

// Puts recorders in place of the sound and vibration outputs for one test. The real game code runs
// in between, and the tests compare what reached the recorders.
class Feedback : public test::MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::PlatformServices services;
        // The service table takes a plain pointer, so the fixture's shared pointer must keep the
        // recorder alive for as long as it is installed.
        services.haptics = haptics.get();
        engine::Platform::Install(services);
        engine::Audio::SetBackend(&heard);
    }
    void TearDown() override {
        // The backend and the services are global and point into this fixture. They are taken out
        // before the base teardown and before the members go, or later code would call into
        // destroyed objects.
        engine::Audio::SetBackend(nullptr);
        engine::Platform::Install({});
        MechanicsFixture::TearDown();
    }

    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    HeardClips heard;
};

TEST_F(Feedback, EveryBounceOffAWallKnocksAndNothingElseDoes) {
    Wall({-2.5f, 0.0f}, {1.0f, 10.0f});
    Wall({2.5f, 0.0f}, {1.0f, 10.0f});
    Box("Crate", "Untagged", {0.0f, 3.0f}, {1.0f, 1.0f});
    game::ProjectileBouncing* roll = Launch({0.0f, 0.0f}, 0.0f);
    // The frame limit ends the loop if the roll stops bouncing. The assertion after it then fails,
    // where an open loop would hang.
    for (int i = 0; i < 600 && roll->CountReflect() < 5; ++i) driver.Frame();
    ASSERT_EQ(roll->CountReflect(), 5);
    EXPECT_EQ(heard.Count("test_hit"), 5) << "one knock a bounce, the same sound each time";
    EXPECT_TRUE(haptics->vibrations().empty()) << "bounces are heard, not felt";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Feedback, TheThrowAndTheEndOfAFlightVibrateOnceEach) {
    const struct {
        const char* end;
        GamePlayState state;
    } cases[] = {{"receiver", GamePlayState::Won}, {"laser", GamePlayState::Lost}, {"thrower", GamePlayState::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        Retry();
        // The list is emptied after the retry, so each case counts only the vibrations of its own
        // flight.
        haptics->Clear();
        AddThrower();
        const std::string end = c.end;
        if (end == "receiver") Receiver({4.0f, 1.5f});
        if (end == "laser") Spawn("prefabs/Laser", {3.0f, 1.5f}, 90.0f);
        // The wall stands in the roll's way and sends it back to the thrower, which loses the
        // level.
        if (end == "thrower") Wall({4.0f, 1.5f}, {1.0f, 6.0f});
        driver.Frame();
        Throw(0.0f);
        EXPECT_EQ(haptics->vibrations(), std::vector<int>{GameManager::VIBRATION_MS}) << "the throw";
        FlyFor(3.0);
        ASSERT_EQ(play->CurrentState.Value(), c.state);
        EXPECT_EQ(haptics->vibrations(), (std::vector<int>{GameManager::VIBRATION_MS, GameManager::VIBRATION_MS}));
        // Waits on after the flight, so that a vibration repeated each frame or sent late with the
        // end of the level would be counted.
        driver.Frames(90);
        EXPECT_EQ(haptics->vibrations().size(), 2u) << "nothing more once the flight is over";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Feedback, WithTheVibrationSwitchOffAFlightIsHeardButNotFelt) {
    // The call flips the switch, so the assertion after it makes sure that it ended up off and was
    // not off to begin with.
    manager->ChangeVibration();
    ASSERT_FALSE(manager->isVibration());
    AddThrower();
    Wall({4.0f, 1.5f}, {1.0f, 6.0f});
    driver.Frame();
    Throw(0.0f);
    FlyFor(3.0);
    ASSERT_EQ(play->CurrentState.Value(), GamePlayState::Lost);
    EXPECT_TRUE(haptics->vibrations().empty());
    EXPECT_EQ(heard.Count("test_throw"), 1);
    // One knock from the wall on the way out; the hit on the thrower that ends the flight adds
    // none.
    EXPECT_EQ(heard.Count("test_hit"), 1);
}

}  // namespace
}  // namespace game
