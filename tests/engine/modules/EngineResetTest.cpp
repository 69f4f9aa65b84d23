/*
 * Checks both sides of ResetEngine: what belongs to a session must return to its starting state,
 * and what the application set up once must stay. The first test disturbs many modules, proves
 * that they hold something, resets once and reads them all again. The second changes settings that
 * the reset leaves alone, so it has to put them back itself.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/modules/EngineReset.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class EngineReset : public brimlo::test::EngineFixture {};

// Each module's session state, put out of its start and then reset in one call: a module the
// walk forgot keeps what the last session left behind.
TEST_F(EngineReset, EveryModuleStartsTheNextSessionAfresh) {
    float value = 0.0f;
    // The lambdas write to the local value, which later shows whether the tween still runs.
    Tweens::Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    GameObject* go = GameObject::Create("Everything");
    go->AddComponent<SkeletonAnimation>();
    go->AddComponent<Camera>();
    go->AddComponent<AudioSource>();
    go->AddComponent<Canvas>();
    Physics2D::SetGravity({0.0f, -1.0f});
    // Called so that a world exists before the reset; otherwise the null from IfExists afterwards
    // would prove nothing.
    PhysicsWorld::Get();
    ASSERT_TRUE(AudioMixer::Main().SetFloat("Master", -20.0f));
    Screen::SetSafeArea({{0.0f, 50.0f}, {100.0f, 200.0f}});
    driver.Frame();
    // These checks guard the ones after the reset: a count of zero means something only if it was
    // one before.
    ASSERT_EQ(Tweens::ActiveCount(), 1);
    ASSERT_EQ(SkeletonAnimation::all().size(), 1u);
    ASSERT_EQ(Graphics::cameras().size(), 1u);
    ASSERT_EQ(Audio::sources().size(), 1u);
    ASSERT_EQ(UISystem::canvases().size(), 1u);

    ResetEngine();

    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(SkeletonAnimation::all().size(), 0u);
    EXPECT_EQ(Graphics::cameras().size(), 0u);
    EXPECT_EQ(PhysicsWorld::IfExists(), nullptr);
    EXPECT_EQ(Physics2D::gravity(), PhysicsSettings{}.gravity);
    // Starts at 1 so that the 0 expected below must have come from GetFloat.
    float master = 1.0f;
    ASSERT_TRUE(AudioMixer::Main().GetFloat("Master", master));
    EXPECT_EQ(master, 0.0f);
    EXPECT_EQ(Audio::sources().size(), 0u);
    EXPECT_EQ(UISystem::canvases().size(), 0u);
    EXPECT_EQ(Screen::safeArea().min, glm::vec2(0.0f));
    EXPECT_EQ(Screen::safeArea().max, Screen::size());
    // Read after the reset, so the next frame would move it if the tween were still alive.
    const float before = value;
    driver.Frame();
    EXPECT_EQ(value, before);  // the tween is gone, not only uncounted
}

// What a session does not own outlives the reset: settings the app made once, the caches and the
// services the composition root installed.
TEST_F(EngineReset, KeepsWhatOutlivesASession) {
    // Kept for the end of the test, as the reset will not restore it.
    const float threshold = EventSystem::dragThreshold();
    EventSystem::dragThreshold() = threshold + 15.0f;
    // Two by two pixels at four bytes each make the 16 bytes.
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>("ResetKept", 2, 2, std::vector<std::uint8_t>(16, 255)));
    Sprites::Register(sprite);
    SwitchReachability online;
    PlatformServices services;
    services.reachability = &online;
    // The platform now refers to a local object, so the empty Install at the end must run before
    // online goes out of scope. The checks in between are EXPECTs, which let the test run on to it
    // after a failure.
    Platform::Install(services);

    ResetEngine();

    EXPECT_EQ(EventSystem::dragThreshold(), threshold + 15.0f);
    EXPECT_EQ(Sprites::Get("ResetKept"), sprite);
    EXPECT_EQ(&Platform::Reachability(), &online);
    EventSystem::dragThreshold() = threshold;
    Platform::Install({});
}

}  // namespace
