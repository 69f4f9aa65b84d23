/*
 * Makes the level-play code reachable from content by name. Component names let templates create
 * these types, the layout loader lets Resources read level layouts, and the action names let
 * screens and levels call chosen methods. The classes that have actions here are also registered
 * as components.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ActionRegistry.h"
#include "engine/core/Resources.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/editing/MapEditor.h"
#include "game/gameplay/editing/UIEditor.h"
#include "game/gameplay/level/LevelGrid.h"
#include "game/gameplay/play/GameController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/visuals/DragTutorial.h"
#include "game/gameplay/visuals/JoystickView.h"
#include "game/gameplay/visuals/SwitchTheme.h"
#include "game/gameplay/visuals/ThemeSprite.h"
#include "game/gameplay/visuals/TutorialTextController.h"
#include "game/gameplay/visuals/ViewportScaler.h"
#include "game/gameplay/visuals/LineOutline.h"

namespace game {

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    // The string is what authored files contain, so renaming a class is harmless while its string
    // stays the same; changing the string breaks the templates that use it.
    ComponentRegistry::Register<GamePlay>("GamePlay");
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<ThemeCharacterController>("ThemeCharacterController");
    ComponentRegistry::Register<ReceiverController>("ReceiverController");
    ComponentRegistry::Register<SwitchTheme>("SwitchTheme");
    ComponentRegistry::Register<LevelGrid>("LevelGrid");
    ComponentRegistry::Register<ViewportScaler>("ViewportScaler");
    ComponentRegistry::Register<JoystickView>("JoystickView");
    ComponentRegistry::Register<TutorialTextController>("TutorialTextController");
    ComponentRegistry::Register<DragTutorial>("DragTutorial");
    // The editing components are registered along with those for play, so an editing scene loads
    // through the same registry.
    ComponentRegistry::Register<MapEditor>("MapEditor");
    ComponentRegistry::Register<UIEditor>("UIEditor");
    ComponentRegistry::Register<ThemeSprite>("ThemeSprite");
    ComponentRegistry::Register<LineOutline>("LineOutline");
    ComponentRegistry::Register<ThemeBackdrop>("ThemeBackdrop");
    // Ties the layout extension to its loader, so a request for a LevelLayout through Resources
    // ends in LevelLayout::LoadResource.
    engine::Resources::RegisterLoader<LevelLayout>({std::string(LevelLayout::kExtension)}, &LevelLayout::LoadResource);

    // What screens and level content may call by name.
    using engine::ActionRegistry;
    // An action is found by component name and method name together. Both strings are part of the
    // content format, and a method missing from this list cannot be called by name, even when its
    // component is registered. PlayDriver::SelectMap calls this same OnRetry directly.
    ActionRegistry::Register<GamePlay>("GamePlay", "OnRetry", &GamePlay::OnRetry);
    ActionRegistry::Register<GamePlay>("GamePlay", "OnNextLevel", &GamePlay::OnNextLevel);
    ActionRegistry::Register<GamePlay>("GamePlay", "OnPreviousLevel", &GamePlay::OnPreviousLevel);
    ActionRegistry::Register<GamePlay>("GamePlay", "UpdateProcessReward", &GamePlay::UpdateProcessReward);
    ActionRegistry::Register<LevelController>("LevelController", "ShowLineTip", &LevelController::ShowLineTip);
    // Just this method of the receiver is offered to content; the rest of the class stays
    // reachable from code alone.
    ActionRegistry::Register<ReceiverController>("ReceiverController", "LoseAnimation", &ReceiverController::LoseAnimation);
    // The thrower's DisableTutorial, in the first level.
    ActionRegistry::Register<DragTutorial>("DragTutorial", "Hide", &DragTutorial::Hide);
    // The editing scene's buttons.
    ActionRegistry::Register<MapEditor>("MapEditor", "Replay", &MapEditor::Replay);
    ActionRegistry::Register<MapEditor>("MapEditor", "Next", &MapEditor::Next);
    ActionRegistry::Register<MapEditor>("MapEditor", "Previous", &MapEditor::Previous);
}

}  // namespace game
