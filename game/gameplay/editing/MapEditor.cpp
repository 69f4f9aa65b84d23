#include "game/gameplay/editing/MapEditor.h"

#include "engine/core/SceneManager.h"
#include "game/settings/Settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

void MapEditor::Replay() { engine::SceneManager::LoadScene(EDIT_SCENE); }

void MapEditor::Next() { Step(+1); }

void MapEditor::Previous() { Step(-1); }

void MapEditor::Step(int by) {
    // Any stored number may be there (the level host brings it among the templates on load);
    // the step itself never overflows.
    const std::int64_t stepped = static_cast<std::int64_t>(Settings::GetCurrentLevel_PlayMode()) + by;
    const auto stored = static_cast<int>(
        std::clamp<std::int64_t>(stepped, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Settings::SetCurrentLevel_PlayMode(Settings::PLAYER_MODE, stored);
    engine::SceneManager::LoadScene(EDIT_SCENE);
}

}  // namespace game
