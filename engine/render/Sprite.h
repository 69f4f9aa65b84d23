#pragma once
// A rectangle of a shared texture with its world scale (pixels per unit) and pivot.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec2 rectMin{0.0f};   // texture pixels, origin at the top left
    glm::vec2 rectSize{0.0f};  // texture pixels
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, origin at the bottom left

    glm::vec2 worldSize() const { return rectSize / pixelsPerUnit; }
    // Texture coordinates of the rectangle's corners (top left, bottom right).
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
};

// The process-wide sprite cache by name; a sprite of an unknown name is its texture, whole.
class Sprites {
public:
    // Throws ContentError when the name is neither registered nor a texture.
    static std::shared_ptr<const Sprite> Get(std::string_view name);
    static void Register(std::shared_ptr<const Sprite> sprite);
};

}  // namespace engine
