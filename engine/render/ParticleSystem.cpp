/*
 * Spawns, ages and paints short-lived quads. Awake enters the component in two lists, the
 * renderers' for drawing and the module's for simulation, and Start plays it if its settings ask.
 * SimulateAll moves the particles of active objects, drops the expired ones and then emits new
 * ones while the cycle runs. Draw derives size and colour from each particle's age and changes no
 * particle. Play, Emit and Simulate share one random generator, so the order of its draws decides
 * how a seeded effect looks.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderModuleState.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Errors.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ComponentList<ParticleSystem>& Systems() { return RenderModuleState::Get().particleSystems; }

// Maps 0..1 around the colour wheel at full brightness: 0 gives red (1, 0, 0), 1/3 gives green (0,
// 1, 0), 2/3 gives blue, and 1 is red again.
Color Hue(float h) {
    const float r = std::clamp(std::abs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    const float g = std::clamp(2.0f - std::abs(h * 6.0f - 2.0f), 0.0f, 1.0f);
    const float b = std::clamp(2.0f - std::abs(h * 6.0f - 4.0f), 0.0f, 1.0f);
    return {r, g, b, 1.0f};
}

}  // namespace

// The rate stays at its default of zero, so without looping the effect is a single burst of 12.
ParticleSettings ParticleSettings::HitSparks() {
    ParticleSettings s;
    s.burstCount = 12;
    s.lifetime = 0.35f;
    s.speed = 6.0f;
    s.startSize = 0.15f;
    s.endSize = 0.02f;
    s.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    s.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    return s;
}

// A one-second stream: 6 particles at once, then about 40 more over the cycle. The positive y
// gravity makes them rise faster as they fade.
ParticleSettings ParticleSettings::Burn() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.burstCount = 6;
    s.rateOverTime = 40.0f;
    s.lifetime = 0.7f;
    s.speed = 1.5f;
    s.spread = 50.0f;
    s.startSize = 0.35f;
    s.endSize = 0.05f;
    s.startColor = {1.0f, 0.75f, 0.2f, 1.0f};
    s.endColor = {0.3f, 0.3f, 0.3f, 0.0f};
    s.gravity = {0.0f, 1.5f};
    return s;
}

ParticleSettings ParticleSettings::Confetti() {
    ParticleSettings s;
    s.burstCount = 120;
    s.lifetime = 2.5f;
    s.speed = 9.0f;
    s.spread = 70.0f;
    s.startSize = 0.22f;
    s.endSize = 0.18f;
    // Alpha ends at 0.6, so pieces vanish at the end of their life instead of fading out. The
    // colours stay white here because the random hue is multiplied in.
    s.endColor = {1, 1, 1, 0.6f};
    s.randomHue = true;
    s.gravity = {0.0f, -9.0f};
    s.spin = 360.0f;
    s.sprite = "White";
    return s;
}

void ParticleSystem::Awake() {
    // The base call joins the draw list; without it the particles would be simulated but not
    // painted.
    Renderer::Awake();
    Systems().Add(this);
}

// Authored settings are in place by Start, so the automatic play waits for it.
void ParticleSystem::Start() {
    // A Play made before Start has already set played_, so the opening burst is not emitted twice.
    if (settings.playOnAwake && !played_) Play();
}

// Particles of an inactive object freeze: they neither move nor age until it is active again.
void ParticleSystem::SimulateAll(float dt) {
    Systems().ForEach([dt](ParticleSystem& p) {
        if (p.gameObject().activeInHierarchy()) p.Simulate(dt);
    });
}

// Restarts the cycle and emits its burst; particles still alive stay. Only the first call seeds
// the generator, so a replay continues the random sequence and looks different from the first run.
void ParticleSystem::Play() {
    Graphics::EnsureSystem();
    if (!played_) rng_.seed(static_cast<std::uint32_t>(settings.seed));
    played_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

// Leaves the emission state alone, so a system that is still emitting fills up again.
void ParticleSystem::Clear() { particles_.clear(); }

// Adds up to count particles at the object's position, stopping at maxParticles; the excess is
// dropped, not queued. Zero or a negative count adds nothing.
void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec2 origin(transform().position());
    const float base = transform().angle() + settings.direction;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        // The spread is centred on the base angle: direction 90 with spread 50 on an unrotated
        // object gives 65 to 115 degrees.
        const float a = glm::radians(base + (unit(rng_) - 0.5f) * settings.spread);
        // Jitter only slows: speed 4 with jitter 0.5 gives between 2 and 4.
        const float speed = settings.speed * (1.0f - settings.speedJitter * unit(rng_));
        Particle p;
        p.position = origin;
        p.velocity = glm::vec2(std::cos(a), std::sin(a)) * speed;
        p.age = 0.0f;
        // The floor keeps the lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.01f, settings.lifetime * (1.0f - settings.lifetimeJitter * unit(rng_)));
        p.angle = unit(rng_) * 360.0f;
        p.spin = settings.spin * (unit(rng_) < 0.5f ? -1.0f : 1.0f);
        p.tint = settings.randomHue ? Hue(unit(rng_)) : Color::White();
        particles_.push_back(p);
    }
}

// Existing particles advance before new ones are emitted, so a newcomer starts at age zero on the
// origin. A zero or negative step changes nothing.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    cycleTime_ += dt;
    if (settings.rateOverTime > 0.0f) {
        // cycleTime_ already includes dt, so cycleTime_ - dt is the start of this step. Only the
        // part inside the duration counts: starting at 0.95 of 1.0 with dt 0.1 leaves 0.05
        // seconds, or 2 particles at 40 per second.
        rateCarry_ += settings.rateOverTime * std::min(dt, std::max(0.0f, settings.duration - (cycleTime_ - dt)));
        const int n = static_cast<int>(rateCarry_);
        // The fraction is carried over, or low rates would emit nothing: at 40 per second and 60
        // steps per second each step adds 0.667, giving 0 particles, then 1 with 0.333 left.
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= settings.duration) {
        if (settings.looping) {
            // Subtracting instead of zeroing keeps the overshoot, so the loop's period does not
            // drift with the step size.
            cycleTime_ -= settings.duration;
            Emit(settings.burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(DrawList& out, const RenderView& view) {
    if (particles_.empty()) return;
    // The sprite is looked up on first use and again whenever the setting names another one.
    if (!sprite_ || sprite_->name != settings.sprite) {
        try {
            sprite_ = Sprites::Get(settings.sprite);
        } catch (const ContentError& e) {
            // Reported once: the particles carry on as plain squares.
            Debug::LogError(fmt::format("particles of '{}': {}", gameObject().Path(), e.what()));
            // The setting itself is replaced so that the name test above matches next frame;
            // otherwise the failed lookup and its log line would repeat every frame.
            settings.sprite = "White";
            sprite_ = Sprites::Get("White");
        }
    }
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * (settings.startSize + (settings.endSize - settings.startSize) * t);
        if (half <= 0.0f) continue;
        Color c = Lerp(settings.startColor, settings.endColor, t);
        c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
        if (c.a <= 0.0f) continue;
        const float r = glm::radians(p.angle);
        // ay is ax turned by 90 degrees, so the quad stays square at any angle. Its corners go out
        // top left first, then clockwise.
        const glm::vec2 ax = glm::vec2(std::cos(r), std::sin(r)) * half, ay{-ax.y, ax.x};
        out.AddQuad(sprite_->texture.get(),
                    {view.ToPixel(p.position - ax + ay), view.ToPixel(p.position + ax + ay),
                     view.ToPixel(p.position + ax - ay), view.ToPixel(p.position - ax - ay)},
                    sprite_->uvMin(), sprite_->uvMax(), Rgba8::From(c));
    }
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    ParticleSettings& s = settings;
    v.Field("duration", s.duration);
    v.Field("looping", s.looping);
    v.Field("playOnAwake", s.playOnAwake);
    v.Field("burstCount", s.burstCount);
    v.Field("rateOverTime", s.rateOverTime);
    v.Field("lifetime", s.lifetime);
    v.Field("lifetimeJitter", s.lifetimeJitter);
    v.Field("speed", s.speed);
    v.Field("speedJitter", s.speedJitter);
    v.Field("direction", s.direction);
    v.Field("spread", s.spread);
    v.Field("startSize", s.startSize);
    v.Field("endSize", s.endSize);
    v.Field("startColor", s.startColor);
    v.Field("endColor", s.endColor);
    v.Field("randomHue", s.randomHue);
    v.Field("gravity", s.gravity);
    v.Field("spin", s.spin);
    v.Field("maxParticles", s.maxParticles);
    // The limits are tested after both fields have been visited, so they apply to the values the
    // visitor has just left there.
    limits::RequireRange("maxParticles", static_cast<float>(s.maxParticles), 0.0f, limits::kMaxParticles);
    limits::RequireRange("burstCount", static_cast<float>(s.burstCount), 0.0f, limits::kMaxParticles);
    v.Field("seed", s.seed);
    v.Field("sprite", s.sprite);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
