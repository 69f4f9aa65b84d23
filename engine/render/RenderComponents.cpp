/*
 * Makes the render components known to the registry under their authored names and ties file
 * extensions to the asset loaders. The names are the keys content refers to, so renaming one
 * breaks the content that uses it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TileBase.h"
#include "engine/render/Tilemap.h"

namespace engine {

void RegisterRenderComponents() {
    using R = ComponentRegistry;
    R::Register<Camera>("Camera");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<LineRenderer>("LineRenderer");
    R::Register<ParticleSystem>("ParticleSystem");
    R::Register<Tilemap>("Tilemap");
    // Renderer is abstract and cannot be created, so it is registered only as a type to refer to.
    R::RegisterReferenceType<Renderer>();
    Resources::RegisterLoader<Texture>({".png"}, &Texture::LoadResource);
    Resources::RegisterLoader<Tile>({".json"}, &Tile::LoadResource);
}

}  // namespace engine
