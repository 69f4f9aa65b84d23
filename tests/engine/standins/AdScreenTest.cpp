// A full-screen ad holds game time from the moment it claims the screen until it gives it back:
// bodies, game-time tweens, game-time waits and invokes stand still while real time runs on.
#include "engine/standins/AdScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"
#include "support/engine/PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using brimlo::test::MakeRoll;
using brimlo::test::Pos;

// An empty component, needed only as something to start coroutines and invokes on.
class Host : public Component {};

// Free functions, not capturing lambdas: a coroutine outlives the lambda object it came from.
Coroutine SetAfter(float seconds, bool* flag) {
    // The flag is written through a raw pointer after the wait, so the bool must still exist by
    // then.
    co_await WaitForSeconds(seconds);
    *flag = true;
}
Coroutine SetAfterRealtime(float seconds, bool* flag) {
    co_await WaitForSecondsRealtime(seconds);
    *flag = true;
}

class AdScreenHold : public brimlo::test::EngineFixture {
protected:
    // The claim is static state that outlives the test object, so it is given back here even when
    // a failed assertion ended the test early. Releasing a claim that was already given back does
    // nothing, and this runs before the base fixture is torn down.
    void TearDown() override {
        AdScreen::Release(claim);
        EngineFixture::TearDown();
    }
    std::uint64_t claim = 0;
};

TEST_F(AdScreenHold, GameTimeStandsStillUnderTheAdAndGoesOnFromWhereItWas) {
    GameObject* roll = MakeRoll("Roll", {0.0f, 0.0f}, {10.0f, 0.0f});
    GameObject* scaled = GameObject::Create("Scaled");
    GameObject* unscaled = GameObject::Create("Unscaled");
    Tweens::Scale(scaled->transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(unscaled->transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    bool waited = false, waitedReal = false, invoked = false;
    host->StartCoroutine(SetAfter(0.5f, &waited));
    host->StartCoroutine(SetAfterRealtime(0.5f, &waitedReal));
    host->Invoke([&] { invoked = true; }, 0.5f);
    // Half of each 0.5 s wait is now used up, so 0.25 s of game time is still owed when the ad
    // arrives.
    driver.Seconds(0.25);

    claim = AdScreen::Claim({"interstitial", "level_win"}, [](AdOutcome) {});
    ASSERT_NE(claim, 0u);
    EXPECT_TRUE(Time::gameTimeHeld()) << "at once, before the pause notice";
    // These values are taken after the claim and compared exactly later, so even one small step
    // under the ad would show.
    const double time = Time::time();
    const glm::vec2 at = Pos(roll);
    const float scale = scaled->transform().localScale().x;
    // Two seconds outlast both the 0.5 s real-time wait and the 1 s unscaled tween, so those must
    // have finished, while their game-time twins must not have moved.
    driver.Seconds(2.0);
    EXPECT_TRUE(Application::isPaused()) << "the covered application is paused as well";
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Pos(roll), at) << "no physics step under the ad";
    EXPECT_EQ(scaled->transform().localScale().x, scale);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(invoked);
    EXPECT_TRUE(waitedReal) << "real time runs on";
    EXPECT_FLOAT_EQ(unscaled->transform().localScale().x, 2.0f) << "a real-time tween runs on";

    AdScreen::Release(claim);
    EXPECT_FALSE(Time::gameTimeHeld());
    // With 0.25 s already served, 0.3 s more passes the 0.5 s mark. A wait that began again from
    // zero would still be pending here.
    driver.Seconds(0.3);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_NEAR(Time::time() - time, 0.3, 1e-9) << "the ad's time is not caught up";
    EXPECT_TRUE(waited);
    EXPECT_TRUE(invoked);
    // At 10 units a second, 0.3 s is 3 units. The 0.2 of slack is what the body covers in 0.02 s.
    EXPECT_NEAR(Pos(roll).x, at.x + 10.0f * 0.3f, 0.2f + 1e-3f) << "on from where it stood, at its speed";
    EXPECT_GT(scaled->transform().localScale().x, scale);
}

TEST_F(AdScreenHold, ASecondAdDoesNotClaimTheScreenAndAStaleReleaseFreesNothing) {
    claim = AdScreen::Claim({"rewarded", "skip_level"}, [](AdOutcome) {});
    // A refused claim returns 0, and the first ad keeps the screen.
    EXPECT_EQ(AdScreen::Claim({"app_open", ""}, [](AdOutcome) {}), 0u);
    // An id other than the holder's must not end the hold. Further down, the right id is released
    // twice to show that the repeat is harmless.
    AdScreen::Release(claim + 1);
    EXPECT_TRUE(Time::gameTimeHeld());
    AdScreen::Release(claim);
    AdScreen::Release(claim);
    EXPECT_FALSE(Time::gameTimeHeld());
    EXPECT_FALSE(AdScreen::Current());
}

}  // namespace
