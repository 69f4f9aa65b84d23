#pragma once
// The "Game" scene that the level selector opens: goes on into play, where the level play takes
// the chosen level, so that the selector never leads to a dead end.
#include "engine/core/Component.h"

namespace game {

class LevelSceneStart : public engine::Component {
protected:
    // Before the first frame: the Play trigger (or, when play cannot start from where the app is,
    // the choice dropped and back to the lobby).
    void Start() override;
};

}  // namespace game
