/*
 * Connects authored content to the lobby's screens, its small widgets and the components used to
 * start a level. Each class is registered under the name content gives it, followed by the methods
 * its buttons may call. Names are matched as plain strings, so code and content have to change
 * together.
 */
#include "game/ui/UIComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/lobby/LevelSelectPanel.h"
#include "game/lobby/LobbyHomePanel.h"
#include "game/ui/ItemLevel.h"
#include "game/ui/LevelChoice.h"
#include "game/ui/LevelSceneStart.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/NoticeLabel.h"
#include "game/ui/PlayButtonBehaviour.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SettingsMenu.h"

namespace game {

void RegisterUIComponents() {
    using engine::ComponentRegistry;
    // No actions are listed for this menu because it adds its own click listeners in Start.
    ComponentRegistry::Register<SettingsMenu>("SettingsMenu");
    ComponentRegistry::Register<ItemLevel>("ItemLevel");
    ComponentRegistry::Register<LevelSelector>("LevelSelector");
    ComponentRegistry::RegisterAction<LevelSelector>("NextPage", &LevelSelector::NextPage);
    ComponentRegistry::RegisterAction<LevelSelector>("PrevPage", &LevelSelector::PrevPage);
    // GoLevel takes the entry's index on the page, unlike the selector's other actions, which take
    // nothing. A button bound to it has to supply that number.
    ComponentRegistry::RegisterAction<LevelSelector>("GoLevel", &LevelSelector::GoLevel);
    ComponentRegistry::RegisterAction<LevelSelector>("BackToLobby", &LevelSelector::BackToLobby);
    ComponentRegistry::Register<PlayButtonBehaviour>("PlayButtonBehaviour");
    ComponentRegistry::Register<SafeArea>("SafeArea");
    ComponentRegistry::Register<NoticeLabel>("NoticeLabel");
    ComponentRegistry::Register<LevelSceneStart>("LevelSceneStart");
    ComponentRegistry::Register<LevelChoice>("LevelChoice");

    ComponentRegistry::Register<LobbyHomePanel>("LobbyHomePanel");
    ComponentRegistry::RegisterAction<LobbyHomePanel>("Playing", &LobbyHomePanel::Playing);
    ComponentRegistry::RegisterAction<LobbyHomePanel>("GoShopping", &LobbyHomePanel::GoShopping);
    ComponentRegistry::RegisterAction<LobbyHomePanel>("GoLevels", &LobbyHomePanel::GoLevels);
    ComponentRegistry::Register<LevelSelectPanel>("LevelSelectPanel");
}

}  // namespace game
