#pragma once
// Registers every authorable engine component type with the ComponentRegistry; template loading
// calls it, and calling it again does nothing. A module adds its types with one function of its
// own (RegisterInputComponents, RegisterAnimComponents, ...) called from here.
namespace engine {

void RegisterEngineComponents();

// Per-module registrations, each defined in its module.
void RegisterInputComponents();
void RegisterAnimComponents();

}  // namespace engine
