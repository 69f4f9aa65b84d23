/*
 * Plays particle systems through the fixture's driver and checks how many particles live, how they
 * move and when a system falls silent. Each test builds its systems with Make, then alternates
 * driver time with checks, so the chosen times must fall clear of the lifetimes and burst moments
 * they probe.
 */
#include "engine/render/ParticleSystem.h"

#include "support/EngineFixture.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;
using Particles = brimlo::test::EngineFixture;

// The settings go in after AddComponent but before a frame runs, in time for a system that plays
// by itself on Start.
ParticleSystem* Make(ParticleSettings s) {
    auto* p = engine::GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    p->settings = s;
    return p;
}

TEST_F(Particles, ABurstLivesItsLifetimeThenTheSystemStops) {
    ParticleSettings s = ParticleSettings::HitSparks();
    s.playOnAwake = false;
    // Without jitter the whole burst dies together: all alive at 0.4 s, none at 1.1 s, with 0.5 s
    // the limit.
    s.lifetimeJitter = 0.0f;
    s.lifetime = 0.5f;
    auto* p = Make(s);
    driver.Frame();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_EQ(p->particleCount(), s.burstCount);
    driver.Seconds(0.4);
    EXPECT_EQ(p->particleCount(), s.burstCount);
    driver.Seconds(0.7);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Particles, PlaysOnStartWithItsAuthoredSettingsAndMovesOutward) {
    ParticleSettings s;
    s.burstCount = 7;
    s.speedJitter = 0.0f;
    s.speed = 2.0f;
    auto* p = Make(s);
    EXPECT_EQ(p->particleCount(), 0);  // not before Start
    driver.Frame();
    ASSERT_EQ(p->particleCount(), 7);
    for (const auto& q : p->particles()) EXPECT_NEAR(glm::length(q.velocity), 2.0f, 1e-4f);
}

TEST_F(Particles, ABurnStreamsUntilStoppedAndLoopingBurstsRepeat) {
    ParticleSettings burn = ParticleSettings::Burn();
    burn.looping = true;
    burn.playOnAwake = false;
    auto* p = Make(burn);
    p->Play();
    driver.Seconds(0.5);
    const int streaming = p->particleCount();
    EXPECT_GT(streaming, burn.burstCount + 10);  // rate 40/s adds about 20 in half a second
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    driver.Seconds(1.0);
    EXPECT_EQ(p->particleCount(), 0);

    ParticleSettings loop;
    loop.looping = true;
    loop.duration = 0.25f;
    // Lifetimes far beyond the 0.55 s run keep earlier bursts alive, so three bursts of 3 add up
    // to 9.
    loop.lifetime = 10.0f;
    loop.burstCount = 3;
    loop.playOnAwake = false;
    auto* l = Make(loop);
    l->Play();
    driver.Seconds(0.55);  // bursts at 0, 0.25 and 0.5
    EXPECT_EQ(l->particleCount(), 9);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    ParticleSettings s = ParticleSettings::Confetti();
    s.playOnAwake = false;
    auto* a = Make(s);
    auto* b = Make(s);
    a->Play();
    b->Play();
    driver.Frames(10);
    // Equal counts are required first, because the loop indexes both lists by the count of a.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].position, b->particles()[static_cast<std::size_t>(i)].position);
}

}  // namespace
