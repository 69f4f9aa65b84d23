#pragma once
// The engine's showcase level shown by the window until the game's app shell takes over:
// a tiled room, two characters, a saw, a bouncing dashed aim line, confetti and a small UI.
namespace brimlo {

void BuildDemoScene();

}  // namespace brimlo
