#pragma once
// Registers the render module's authorable components and the loaders of its assets (textures, tiles).
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
