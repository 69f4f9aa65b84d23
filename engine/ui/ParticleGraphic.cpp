/*
 * Paints the particles of the object's ParticleSystem as quads in a UI frame. Start disables that
 * component and makes sure playback begins when playOnAwake asks for it; DrawUI then reads the
 * particles and settings afresh on each draw. Positions are taken relative to the system's
 * transform and placed around the pivot point of the frame, one unit of particle space becoming
 * one canvas unit.
 */
#include "engine/ui/ParticleGraphic.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem* ParticleGraphic::system() const {
    // Looked up on first use and again whenever the held reference is empty, so a system added
    // later is still found.
    if (!system_) system_ = gameObject().GetComponent<ParticleSystem>();
    return system_.Get();
}

void ParticleGraphic::Start() {
    ParticleSystem* particles = system();
    if (!particles) return;
    particles->SetEnabled(false);
    // The system may have started (and played) before this, or, disabled now, never will.
    if (particles->settings.playOnAwake && !particles->isPlaying()) particles->Play();
}

void ParticleGraphic::DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) {
    ParticleSystem* particles = system();
    if (!particles || particles->particles().empty()) return;
    const ParticleSettings& s = particles->settings;
    if (!sprite_ || sprite_->name != s.sprite) {
        try {
            sprite_ = Sprites::Get(s.sprite);
        } catch (const ContentError& e) {
            Debug::LogError(fmt::format("UI particles of '{}': {}", gameObject().Path(), e.what()));
            sprite_ = Sprites::Get("White");
        }
    }
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    const glm::vec2 at = frame.origin + frame.scale * frame.size * pivot;
    const glm::vec2 origin(particles->transform().position());
    const Color tint = drawColor();
    auto toRow = [&](glm::vec2 local) {
        const glm::vec2 screen = at + frame.scale * (local - origin);
        return glm::vec2(screen.x, outputHeight - screen.y);
    };
    for (const ParticleSystem::Particle& p : particles->particles()) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Halfway through its life a particle going from size 10 to 20 is 15 across, so half is
        // 7.5.
        const float half = 0.5f * (s.startSize + (s.endSize - s.startSize) * t);
        if (half <= 0.0f) continue;
        const Color c = Lerp(s.startColor, s.endColor, t);
        const Color d{c.r * p.tint.r * tint.r, c.g * p.tint.g * tint.g, c.b * p.tint.b * tint.b, c.a * p.tint.a * tint.a};
        if (d.a <= 0.0f) continue;
        const float r = glm::radians(p.angle);
        // These are the quad's half edges, ay being ax turned a quarter counter-clockwise. The
        // corners below run top left, top right, bottom right, bottom left in the particle's own
        // axes, the order Image uses too.
        const glm::vec2 ax = glm::vec2(std::cos(r), std::sin(r)) * half, ay{-ax.y, ax.x};
        out.AddQuad(sprite_->texture.get(),
                    {toRow(p.position - ax + ay), toRow(p.position + ax + ay), toRow(p.position + ax - ay),
                     toRow(p.position - ax - ay)},
                    sprite_->uvMin(), sprite_->uvMax(), Rgba8::From(d));
    }
}

}  // namespace engine
