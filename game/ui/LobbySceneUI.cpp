/*
 * Ties two lobby panels to the app's state through subscriptions made once in the constructor. The
 * current state's stream shows a panel and the previous state's stream hides it, so no reaction
 * needs to know which panel was open before.
 */
#include "game/ui/LobbySceneUI.h"

#include "sdk/manager/AbstractGameManager.h"

namespace game {

LobbySceneUI::LobbySceneUI(std::string sceneUIName) : AbstractSceneUI(std::move(sceneUIName)) {
    sdk::AbstractGameManager* manager = sdk::AbstractGameManager::Existing();
    if (!manager || !manager->CurrentState || !manager->PreviousState) return;
    using sdk::GameState;
    // Each reaction holds its own copy of this handle and does not capture the UI object itself.
    const auto panels = this->panels();
    auto on = [&](const engine::ObservableValue<GameState>& value, GameState state, auto reaction) {
        AddToRoot(value.Where([state](GameState s) { return s == state; }).Subscribe([panels, reaction](GameState) {
            reaction(*panels);
        }));
    };
    on(*manager->CurrentState, GameState::LobbyHome, [](Panels& p) { p.ShowPanel(LOBBY_HOME_PANEL); });
    on(*manager->PreviousState, GameState::LobbyHome, [](Panels& p) { p.HidePanel(LOBBY_HOME_PANEL); });
    on(*manager->CurrentState, GameState::Shopping, [](Panels& p) { p.ShowPanel(SHOP_PANEL); });
    on(*manager->PreviousState, GameState::Shopping, [](Panels& p) { p.HidePanel(SHOP_PANEL); });
}

}  // namespace game
