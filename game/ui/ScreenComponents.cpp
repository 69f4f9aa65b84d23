/*
 * Connects authored content to the panels for playing, finishing a level and claiming a theme.
 * Register gives a class the name content uses for it, and RegisterAction puts one of its methods
 * under a name a button can bind to. The names are plain strings, so renaming one here means
 * changing the content that uses it.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/CancleButtonBehavior.h"
#include "game/ui/EndGamePanel.h"
#include "game/ui/GamePlayingPanel.h"
#include "game/ui/PopupThemeRewardPanel.h"
#include "sdk/ui/MapPanel.h"

namespace game {

void RegisterScreenComponents() {
    using engine::ComponentRegistry;
    // The base panel gets no content name of its own; it is registered only as a type that
    // references can point to.
    ComponentRegistry::RegisterReferenceType<sdk::AbstractPanel>();
    ComponentRegistry::Register<sdk::MapPanel>("MapPanel");

    ComponentRegistry::Register<GamePlayingPanel>("GamePlayingPanel");
    ComponentRegistry::RegisterAction<GamePlayingPanel>("Lobby", &GamePlayingPanel::Lobby);
    ComponentRegistry::RegisterAction<GamePlayingPanel>("Tip", &GamePlayingPanel::Tip);
    ComponentRegistry::RegisterAction<GamePlayingPanel>("Replay", &GamePlayingPanel::Replay);
    ComponentRegistry::RegisterAction<GamePlayingPanel>("Skip", &GamePlayingPanel::Skip);
    ComponentRegistry::RegisterAction<GamePlayingPanel>("Back", &GamePlayingPanel::Back);
    ComponentRegistry::RegisterAction<GamePlayingPanel>("OnOffSound", &GamePlayingPanel::OnOffSound);

    ComponentRegistry::Register<EndGamePanel>("EndGamePanel");
    // Lobby, Replay and Skip exist on the playing panel as well; the template argument says which
    // class each action belongs to.
    ComponentRegistry::RegisterAction<EndGamePanel>("Lobby", &EndGamePanel::Lobby);
    ComponentRegistry::RegisterAction<EndGamePanel>("Next", &EndGamePanel::Next);
    ComponentRegistry::RegisterAction<EndGamePanel>("Replay", &EndGamePanel::Replay);
    ComponentRegistry::RegisterAction<EndGamePanel>("Retry", &EndGamePanel::Retry);
    ComponentRegistry::RegisterAction<EndGamePanel>("Skip", &EndGamePanel::Skip);

    ComponentRegistry::Register<PopupThemeRewardPanel>("PopupThemeRewardPanel");
    ComponentRegistry::RegisterAction<PopupThemeRewardPanel>("Claim", &PopupThemeRewardPanel::Claim);
    ComponentRegistry::RegisterAction<PopupThemeRewardPanel>("Cancel", &PopupThemeRewardPanel::Cancel);

    // The spelling is part of the name content must match, so correcting it here alone would break
    // the lookup.
    ComponentRegistry::Register<CancleButtonBehavior>("CancleButtonBehavior");
}

}  // namespace game
