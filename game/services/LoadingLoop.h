#pragma once
// The loading loop both loading screens run: after the first wait the scene starts loading
// without being let in; while app-open ads are enabled a timed wait takes the bar toward 70 %;
// then the bar follows the load and, from 90 %, the scene is let in. The screens differ only in
// what they do at the end of the wait and when the scene is let in.
#include "engine/core/Coroutine.h"

#include <functional>
#include <string>

namespace game {

struct LoadingLoop {
    std::string scene;
    std::function<void(float)> show;   // the bar and its label, each frame of the wait and the follow
    std::function<void()> clearBar;    // before the load starts: the bar (not its label) to 0
    std::function<void()> waitOver;    // when the timed wait has run out (may be empty)
    std::function<void()> letIn;       // each frame the scene is let in, before it is
    float progress = 0.0f;             // where the bar is

    // The routine; the loop's owner keeps the loop for as long as the routine runs.
    engine::Coroutine Run();
};

}  // namespace game
