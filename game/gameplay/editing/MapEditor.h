#pragma once
// The editing scene's buttons: replay the level shown, step to the next or the previous level
// template. It keeps no state: the level number lives in the preference store ("CurrentLevel").
#include "engine/core/Component.h"

namespace game {

class MapEditor : public engine::Component {
public:
    static constexpr const char* EDIT_SCENE = "_Edit";

    // Loads the editing scene again.
    void Replay();
    // Stores "CurrentLevel" + 1 (1 when it is absent), then loads the editing scene.
    void Next();
    // Stores "CurrentLevel" - 1, then loads the editing scene.
    void Previous();

private:
    static void Step(int by);
};

}  // namespace game
