#pragma once
// Registers every engine module's authorable components and asset loaders, and joins the tween
// system to the player loop: the one call a composition root makes before it loads content.
// Calling it again registers the same again (the tween system joins once).
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
