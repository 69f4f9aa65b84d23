#pragma once
// The lobby's UI object: shows the home panel in LobbyHome and the shop panel in Shopping, and
// hides each when its state is left.
#include "sdk/ui/AbstractSceneUI.h"

#include <string>

namespace game {

class LobbySceneUI : public sdk::AbstractSceneUI {
public:
    static constexpr const char* LOBBY_HOME_PANEL = "LobbyHomePanel";
    static constexpr const char* SHOP_PANEL = "ShopPanel";

    // Subscribes to the app's current and previous state; the subscriptions end with the lobby
    // UI root object. In LobbyHome the home panel is shown before this returns.
    explicit LobbySceneUI(std::string sceneUIName);

    // Declared names, never assigned: the literals above are what the switching uses.
    std::string LobbyHomePanel;
    std::string ShopPanel;
};

}  // namespace game
