#pragma once
// Registers every engine module's authorable components and asset loaders: the one call a
// composition root makes before it loads content. Calling it again registers the same again.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
