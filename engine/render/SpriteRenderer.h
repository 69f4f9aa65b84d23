#pragma once
// Draws a sprite at its object's transform, tinted, optionally mirrored.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // By name through the sprite cache; an empty name clears the sprite.
    void SetSprite(std::string_view name);

    // The world corners (bottom left, bottom right, top right, top left) of the drawn sprite.
    std::array<glm::vec2, 4> WorldCorners() const;

    void Draw(DrawList& out, const RenderView& view) override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
