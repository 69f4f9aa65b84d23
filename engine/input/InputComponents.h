#pragma once
// Registers the input module's authorable components (the floating joystick).
namespace engine {

void RegisterInputComponents();

}  // namespace engine
