/*
 * Creates the level for the stored play-mode number and sets up its look. OnAwake brings the
 * number into the range of the templates, finds the registry map made from that template,
 * instantiates the level and passes its controller to Dress. The state is AIMING during this work
 * and READY at its end; with no templates an exception ends it before a level is created.
 */
#include "game/gameplay/play/GameController.h"

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/settings/Settings.h"
#include "game/gameplay/PlayingMapQueries.h"
#include "game/gameplay/editing/LevelTemplates.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/visuals/SwitchTheme.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"
#include "game/theme/MapThemeSettings.h"

#include <fmt/format.h>

namespace game {
namespace {

// The registry's map whose level template is `path`; none without a registry or such a map.
const Map* MapMadeFrom(const std::string& path) {
    const GameManager* manager = GameManager::Instance();
    const GameResources* registry = manager ? manager->Resources() : nullptr;
    if (!registry) return nullptr;
    // Entries may be null, hence the test before the path is compared. The result points into the
    // registry's settings, so it must not be used after they are gone.
    for (const auto& [id, settings] : registry->AllMapSettings)
        if (settings && settings->map.MapPrefab == path) return &settings->map;
    return nullptr;
}

// Falls back to Toilet when the manager, the registry or its default theme is missing.
MapThemeEnum DefaultThemeType() {
    const GameManager* manager = GameManager::Instance();
    const GameResources* registry = manager ? manager->Resources() : nullptr;
    return registry && registry->DefaultMapThemeSettings ? registry->DefaultMapThemeSettings->theme.Type
                                                         : MapThemeEnum::Toilet;
}

}  // namespace

LevelController* GameController::CurrentLevel() const { return currentLevel_.Get(); }

void GameController::OnAwake() {
    currentState_ = STATE::AIMING;
    templateCount_ = LevelTemplates::Count();
    const int stored = Settings::GetCurrentLevel_PlayMode();
    levelIndex = LevelTemplates::Wrap(stored, templateCount_);
    // The index is computed before this test so that the message can name the template that was
    // looked for.
    if (templateCount_ == 0)
        throw engine::ContentError(fmt::format("GameController: there is no level template '{}'",
                                               LevelTemplates::PathOf(levelIndex + 1)));
    // The stored number always names the level shown, so that the next step starts from it.
    if (levelIndex != stored) Settings::SetCurrentLevel_PlayMode(Settings::PLAYER_MODE, levelIndex);

    // Indexes count from 0 and templates from 1: index 4 loads template 5.
    const std::string path = LevelTemplates::PathOf(levelIndex + 1);
    shownMap_ = MapMadeFrom(path);
    auto level = engine::Resources::Require<engine::ObjectTemplate>(path);
    engine::GameObject* instance = engine::Instantiate(level);
    currentLevel_ = instance->GetComponent<LevelController>();
    if (LevelController* controller = currentLevel_.Get()) Dress(*controller);
    currentState_ = STATE::READY;
    engine::Application::SetTargetFrameRate(60);
}

// A level without a registry map takes the default theme, so SetCharacter then receives true.
void GameController::Dress(LevelController& level) {
    const MapThemeEnum theme = shownMap_ ? shownMap_->Theme : DefaultThemeType();
    level.gameObject().AddComponent<SwitchTheme>();
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = ThemeBackground(theme);
    level.SetCharacter(theme == DefaultThemeType());
    // The author sees the intended throw.
    level.ShowLineTip();
}

}  // namespace game
