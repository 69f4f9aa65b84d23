/*
 * Places a sprite's rectangle around its pivot, carries it through the object's transform and
 * emits it as one tinted quad. Without a sprite, or at zero alpha, nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <utility>

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

void SpriteRenderer::SetSprite(std::string_view name) { sprite_ = name.empty() ? nullptr : Sprites::Get(name); }

std::array<glm::vec2, 4> SpriteRenderer::WorldCorners() const {
    const glm::vec2 size = sprite_ ? sprite_->worldSize() : glm::vec2(0.0f);
    // The pivot lands on the object's origin: a 2x1 sprite with pivot (0.5, 0.5) spans (-1, -0.5)
    // to (1, 0.5). Without a sprite all four corners fall on the origin.
    const glm::vec2 lo = -(sprite_ ? sprite_->pivot : glm::vec2(0.5f)) * size;
    const glm::vec2 hi = lo + size;
    const glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

void SpriteRenderer::Draw(DrawList& out, const RenderView& view) {
    if (!sprite_ || color.a <= 0.0f) return;
    const auto w = WorldCorners();
    glm::vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
    // Mirroring swaps texture coordinates, not corners, so WorldCorners is the same flipped or
    // not.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    // Draw list corners run top left, top right, bottom right, bottom left.
    out.AddQuad(sprite_->texture.get(), {view.ToPixel(w[3]), view.ToPixel(w[2]), view.ToPixel(w[1]), view.ToPixel(w[0])},
                uv0, uv1, Rgba8::From(color));
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : std::string();
    v.Field("sprite", name);
    // The sprite is looked up only if the visitor changed the name, so a visit that merely reads
    // keeps a sprite that was set by pointer.
    if (name != (sprite_ ? sprite_->name : std::string())) SetSprite(name);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
