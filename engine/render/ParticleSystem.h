#pragma once
// Bursts and streams of short-lived quads: hit sparks, a burn, a confetti win.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;  // seconds of emission per cycle
    bool looping = false;
    bool playOnAwake = true;
    int burstCount = 20;           // emitted at the start of each cycle
    float rateOverTime = 0.0f;     // emitted per second while emitting
    float lifetime = 0.6f;         // seconds
    float lifetimeJitter = 0.25f;  // fraction of lifetime taken off at random
    float speed = 4.0f;            // world units per second
    float speedJitter = 0.5f;      // fraction of speed taken off at random
    float direction = 90.0f;       // degrees in the object's frame, 90 is up
    float spread = 360.0f;         // full cone angle in degrees
    float startSize = 0.2f, endSize = 0.0f;  // world units over life
    Color startColor = Color::White(), endColor = {1, 1, 1, 0};
    bool randomHue = false;  // each particle gets its own bright colour (confetti)
    glm::vec2 gravity{0.0f, 0.0f};
    float spin = 0.0f;  // degrees per second, random sign
    int maxParticles = 500;
    int seed = 1;
    std::string sprite = "Disc";

    static ParticleSettings HitSparks();
    static ParticleSettings Burn();
    static ParticleSettings Confetti();
};

class ParticleSystem final : public Renderer {
public:
    ParticleSettings settings;

    void Play();
    // Ends emission; particles already out live their lives.
    void Stop();
    void Clear();
    // Emits particles now, whether playing or not.
    void Emit(int count);
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the particles; the renderer calls it once a frame with the game delta time.
    void Simulate(float dt);
    static void SimulateAll(float dt);

    struct Particle {
        glm::vec2 position, velocity;
        float age, lifetime, angle, spin;
        Color tint;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Draw(DrawList& out, const RenderView& view) override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool played_ = false;
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
