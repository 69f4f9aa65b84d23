#pragma once
// Resets the engine's process-wide state between sessions: the one call a composition root (and
// a test or tool that starts afresh) makes where a session starts and where it ends. It walks the
// modules bottom first: core (Runtime::Reset: objects, scenes, routines, time; the loop's systems
// stay and their own reset runs), then tween, anim, render, physics, audio and ui. What each
// module keeps across a reset is listed in its <Module>ModuleState.h.
namespace engine {

void ResetEngine();

}  // namespace engine
