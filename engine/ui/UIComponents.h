#pragma once
// Registers the UI module's authorable components (canvases, rect transforms, controls).
namespace engine {

void RegisterUIComponents();

}  // namespace engine
