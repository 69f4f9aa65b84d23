#include "game/gameplay/play/GameController.h"

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/Settings.h"
#include "game/gameplay/play/LevelController.h"

#include <fmt/format.h>

namespace game {

LevelController* GameController::CurrentLevel() const { return currentLevel_.Get(); }

void GameController::OnAwake() {
    currentState_ = STATE::AIMING;
    levelIndex = Settings::GetCurrentLevel_PlayMode();
    // A number with no template (below 1, or past the last level) is a content error; the host
    // stays aiming with no level.
    const std::string path = LEVEL_TEMPLATE_PREFIX + std::to_string(levelIndex + 1);
    auto level = engine::Resources::Load<engine::ObjectTemplate>(path);
    if (!level) throw engine::ContentError(fmt::format("GameController: there is no level template '{}'", path));
    engine::GameObject* instance = engine::Instantiate(level);
    currentLevel_ = instance->GetComponent<LevelController>();
    currentState_ = STATE::READY;
    engine::Application::SetTargetFrameRate(60);
}

}  // namespace game
