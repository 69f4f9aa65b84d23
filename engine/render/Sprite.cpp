/*
 * Turns pixel rectangles into texture coordinates and keeps one shared sprite per name, made from
 * the whole texture on first request.
 */
#include "engine/render/Sprite.h"

#include "engine/render/RenderModuleState.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() { return RenderModuleState::Get().sprites; }

}  // namespace

// Divides pixels by the texture size: a 64x32 rectangle at (64, 0) in a 128x128 texture runs from
// (0.5, 0) to (1, 0.25). Without a texture the pair spans 0 to 1.
glm::vec2 Sprite::uvMin() const {
    return texture ? rectMin / glm::vec2(texture->width(), texture->height()) : glm::vec2(0.0f);
}

glm::vec2 Sprite::uvMax() const {
    return texture ? (rectMin + rectSize) / glm::vec2(texture->width(), texture->height()) : glm::vec2(1.0f);
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = texture->name();
    s->rectSize = {texture->width(), texture->height()};
    s->pixelsPerUnit = pixelsPerUnit;
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<const Sprite> Sprites::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // If the texture lookup throws, nothing is cached and the next call tries again.
    auto sprite = Sprite::FromTexture(Textures::Get(name));
    cache.emplace(std::string(name), sprite);
    return sprite;
}

// Replaces a cached sprite of the same name; those who hold the old one keep it.
void Sprites::Register(std::shared_ptr<const Sprite> sprite) { Cache()[sprite->name] = std::move(sprite); }

}  // namespace engine
