#pragma once
// The "Game" scene that the level selector opens: makes the chosen level the next map to play and
// goes on into play, so that the selector never leads to a dead end.
#include "engine/core/Component.h"

namespace game {

class LevelSceneStart : public engine::Component {
public:
    // Stores the marks a player has on reaching the map of this order (the one before it
    // finished, or none for the first), so that it is the next map played. False when no map has
    // that order; nothing is changed then.
    static bool PlaceMarksFor(int order);

protected:
    // Before the first frame: the choice, then the Play trigger (or back to the lobby when play
    // cannot start from where the app is).
    void Start() override;
};

}  // namespace game
