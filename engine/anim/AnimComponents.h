#pragma once
// Registers the animation module's authorable components and the loader of skeleton data.
namespace engine {

void RegisterAnimComponents();

}  // namespace engine
